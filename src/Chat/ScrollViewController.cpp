/*
 * Keeps the newest line in view without pulling back a player who has scrolled up. UpdateTransform
 * decides at once whether to follow and starts FollowRoutine, which waits a frame, rebuilds the
 * layout and starts a move to the content's new height. pendingFollows_ covers the wait and
 * followMove_ the move, so lines added during either are followed too. Show and Open differ in
 * whether the player may scroll and in where the view is placed before it is activated.
 */
#include "Chat/ScrollViewController.h"

#include <cmath>

#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Chat {

REGISTER_TYPE(ScrollViewController) {
  type.Field("_scrollRect", &ScrollViewController::_scrollRect)
      .Field("animator_", &ScrollViewController::animator_)
      .Method("UpdateTransform", &ScrollViewController::UpdateTransform)
      .Method("Show", &ScrollViewController::Show)
      .Method("Hide", &ScrollViewController::Hide)
      .Method("Open", &ScrollViewController::Open)
      .Method("Close", &ScrollViewController::Close);
}

Platform::ScrollRect* ScrollViewController::ScrollRect() {
  // The result is kept once found; while the component is missing, each call looks again.
  if (!_scrollRect) _scrollRect = GetComponent<Platform::ScrollRect>();
  return _scrollRect.get();
}

Platform::Animator* ScrollViewController::animator() {
  if (!animator_) animator_ = GetComponent<Platform::Animator>();
  return animator_.get();
}

Platform::RectTransform* ScrollViewController::Content() {
  Platform::ScrollRect* scroll = ScrollRect();
  return scroll ? scroll->content.get() : nullptr;
}

void ScrollViewController::Awake() {
  if (Platform::ScrollRect* scroll = ScrollRect()) scroll->SetVertical(false);
  if (Platform::RectTransform* content = Content()) content->SetAnchoredPosition({0, 0});
}

void ScrollViewController::OnDisable() {
  if (ObjectsExtensionMethods::Changer* move = followMove_.get(); move && move->enabled()) move->Stop();
}

void ScrollViewController::UpdateTransform(bool isScrollAnimation) {
  Platform::RectTransform* content = Content();
  if (!content || !gameObject()->activeInHierarchy()) return;
  // Decided now, before the layout grows. At y 395 and height 400 the gap is 5 and the view
  // follows; once a new line has raised the height to 460, the gap of 65 would look like the
  // player having scrolled away.
  if (!Following(*content)) return;
  // Raised here and lowered by the routine's Pending object, so each start is matched by one
  // countdown.
  ++pendingFollows_;
  StartCoroutine(FollowRoutine(isScrollAnimation));
}

bool ScrollViewController::Following(const Platform::RectTransform& content) const {
  // Lines come faster than a scroll to the one before can end (an answer
  // and the reply to it): the view is still on its way to the end.
  if (pendingFollows_ > 0) return true;
  if (const ObjectsExtensionMethods::Changer* move = followMove_.get(); move && move->enabled()) return true;
  return std::fabs(content.anchoredPosition().y - content.rect().height) < followDistance;
}

Platform::Routine ScrollViewController::FollowRoutine(bool isScrollAnimation) {
  // Counted down however the routine ends; through a handle, as the frame
  // may go after the view.
  struct Pending {
    Platform::Ref<ScrollViewController> view;
    ~Pending() {
      if (ScrollViewController* self = view.get()) --self->pendingFollows_;
    }
  } pending{Platform::Ref<ScrollViewController>(this)};
  co_await Platform::NextFrame();
  Platform::RectTransform* content = Content();
  if (!content) co_return;
  // A layout that woke this frame has not had its first LateUpdate yet.
  Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  const float height = content->rect().height;
  // Only the remaining distance counts: from y 400 to height 460 the move takes 60 * 0.003 = 0.18
  // s. If y is already past the height the time is negative, and the clamp below makes it 0.
  const float time = isScrollAnimation ? (height - content->anchoredPosition().y) * secondsPerUnit : 0.0f;
  // The move is stored before pending is destroyed at the routine's end, which leaves no gap in
  // which Following would miss it.
  followMove_ = ObjectsExtensionMethods::TransformExtensionsClass::MoveTo(content, 0, height, std::fmax(time, 0.0f));
}

void ScrollViewController::Show() {
  if (Platform::ScrollRect* scroll = ScrollRect()) scroll->SetVertical(false);
  // Returns x to 0, undoing the sideways offset that Open adds.
  if (auto* own = dynamic_cast<Platform::RectTransform*>(transform()))
    own->SetAnchoredPosition({0, own->anchoredPosition().y});
  gameObject()->SetActive(true);
}

void ScrollViewController::Hide() { gameObject()->SetActive(false); }

void ScrollViewController::Open() {
  if (Platform::ScrollRect* scroll = ScrollRect()) scroll->SetVertical(true);
  // The view is set aside before it is activated: from x 0 it goes to 2000, and the "Open" trigger
  // follows.
  if (auto* own = dynamic_cast<Platform::RectTransform*>(transform()))
    own->SetAnchoredPosition({own->anchoredPosition().x + openOffset, own->anchoredPosition().y});
  gameObject()->SetActive(true);
  if (Platform::Animator* view = animator()) view->SetTrigger("Open");
  if (Platform::ScrollRect* scroll = ScrollRect()) scroll->SetVertical(true);
}

void ScrollViewController::Close() {
  // With no animator there is no clip to raise the Hide event, so the view is hidden directly.
  if (Platform::Animator* view = animator())
    view->SetTrigger("Close");
  else
    Hide();
}

}  // namespace Chat
