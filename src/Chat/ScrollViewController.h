#pragma once
// The conversation view: a scroll view whose content (the organizer) grows
// downwards from the view's bottom edge, so that the newest line is in view
// while the content's anchored y equals its height. UpdateTransform keeps
// it there as lines are added, unless the player has scrolled away. The
// view's animator slides it in ("Open") and out ("Close", whose clip ends
// with the event Hide).
#include "ObjectsExtensionMethods/Changer.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"
#include "Platform/UI/ScrollRect.h"

namespace Chat {

class ScrollViewController : public Platform::Behaviour {
  PLATFORM_OBJECT(ScrollViewController, Platform::Behaviour)

 public:
  static constexpr float followDistance = 10;
  static constexpr float secondsPerUnit = 0.003f;
  static constexpr float openOffset = 2000;

  Platform::Ref<Platform::ScrollRect> _scrollRect;
  Platform::Ref<Platform::Animator> animator_;

  // Looked up on the view's object on first use.
  Platform::ScrollRect* ScrollRect();
  Platform::Animator* animator();

  // Only while the view follows the newest line (the content's anchored y
  // within 10 units of its height, or a move to the line before still under
  // way): one frame later, when the layout holds the new line, the content
  // moves to y = its height, over (height - y) * 0.003 s, or at once.
  void UpdateTransform(bool isScrollAnimation);
  // Shown in place, without scrolling by the player.
  void Show();
  void Hide();
  // Slides in from the side; the player may scroll.
  void Open();
  void Close();

 protected:
  void Awake() override;
  // A scroll under way ends where it is: the content is rebuilt when shown.
  void OnDisable() override;

 private:
  Platform::RectTransform* Content();
  Platform::Routine FollowRoutine(bool isScrollAnimation);
  bool Following(const Platform::RectTransform& content) const;

  int pendingFollows_ = 0;
  Platform::Ref<ObjectsExtensionMethods::Changer> followMove_;
};

}  // namespace Chat
