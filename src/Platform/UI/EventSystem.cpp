/*
 * Queues pointer events and turns them into handler calls on scene objects. The public pointer
 * methods only append to queue_; ProcessEvents, run in the input phase, passes each event to
 * HandleDown, HandleMove or HandleUp. These raycast at the event's position, bring the hovered
 * chain up to date and notify handlers. One PointerEventData object serves all events, so its
 * fields carry a gesture from press to release, while pressed_ tells whether one is running.
 * Handlers may destroy objects or call back in here, so targets are kept as Refs and state is read
 * again after calls.
 */
#include "Platform/UI/EventSystem.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/Time/Time.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasRenderList.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/InputField.h"

namespace Platform {

EventSystem::EventSystem() : engine_(&Engine::Current()), data_(std::make_unique<PointerEventData>()) {
  phase_ = engine_->SubscribePhase(FramePhase::Input, [this] { ProcessEvents(); });
}

void EventSystem::SetEnabled(bool value) {
  if (enabled_ == value) return;
  if (!value) {
    queue_.clear();
    CancelGesture();
  }
  enabled_ = value;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) {
  std::vector<RaycastResult> results;
  auto batches = CanvasRenderList::Collect(false);
  // Both loops run backwards, so what Collect lists last comes first in the results. UpdateRaycast
  // relies on this when it takes the first hit as the one in front.
  for (auto b = batches.rbegin(); b != batches.rend(); ++b)
    for (auto it = b->items.rbegin(); it != b->items.rend(); ++it) {
      Graphic* g = it->graphic.get();
      if (!g || !g->raycastTarget() || !g->Raycast(point)) continue;
      results.push_back({Ref<GameObject>(g->gameObject()), it->graphic, b->canvas, b->sortingOrder, it->depth, point});
    }
  return results;
}

void EventSystem::Enqueue(PointerAction action, Vector2 position) {
  if (!enabled_) return;
  queue_.push_back({action, position});
}

void EventSystem::PointerDown(Vector2 position) { Enqueue(PointerAction::Down, position); }
void EventSystem::PointerMove(Vector2 position) { Enqueue(PointerAction::Move, position); }
void EventSystem::PointerUp(Vector2 position) { Enqueue(PointerAction::Up, position); }

// The release has the press's position, so HandleUp skips HandleMove and no drag starts between
// the two, even with a threshold of 0.
void EventSystem::Tap(Vector2 position) {
  PointerDown(position);
  PointerUp(position);
}

void EventSystem::ProcessEvents() {
  // Handlers may queue more (or disable us): take the batch first.
  std::vector<QueuedEvent> events;
  events.swap(queue_);
  for (const QueuedEvent& e : events) {
    // A handler of an earlier event may have disabled input. The rest of this batch has already
    // left queue_, where SetEnabled could have cleared it, so it is dropped here.
    if (!enabled_) break;
    switch (e.action) {
      case PointerAction::Down:
        HandleDown(e.position);
        break;
      case PointerAction::Move:
        HandleMove(e.position);
        break;
      case PointerAction::Up:
        HandleUp(e.position);
        break;
    }
  }
  // Checked even when the batch was empty, so an object destroyed or deactivated since the last
  // call loses the selection without any pointer event.
  if (selected_.IsDangling() || (selected_ && !selected_->activeInHierarchy())) SetSelected(nullptr);
}

void EventSystem::UpdateRaycast(Vector2 position) {
  PointerEventData& d = *data_;
  // The first event has no earlier position to compare with, so its delta is zero. Later, going
  // from (10, 20) to (13, 20) gives (3, 0).
  d.delta = hasPosition_ ? position - d.position : Vector2{};
  d.position = position;
  hasPosition_ = true;
  auto hits = RaycastAll(position);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  d.pointerCurrentRaycast.screenPosition = position;
}

// Keeps d.hovered as the chain from the entered object up to its root, deepest first. With Button,
// Panel, Root hovered, moving to a Label under Panel makes Panel the common object: Button gets
// the exit, Label the enter, and the list becomes Label, Panel, Root.
void EventSystem::UpdateHover(GameObject* newEnter) {
  PointerEventData& d = *data_;
  // A destroyed object reads as null, so without the dangling check a move to empty space would
  // look like no change and its ancestors would stay hovered.
  if (newEnter == d.pointerEnter.get() && !d.pointerEnter.IsDangling()) return;
  // The deepest object the old and new chains share stays entered.
  GameObject* common = nullptr;
  for (GameObject* g = newEnter; g && !common; g = g->parent())
    for (const auto& h : d.hovered)
      if (h.get() == g) {
        common = g;
        break;
      }
  std::vector<Ref<GameObject>> old;
  old.swap(d.hovered);
  std::vector<Ref<GameObject>> kept;
  bool reachedCommon = false;
  for (const auto& h : old) {
    GameObject* g = h.get();
    // An exit handler earlier in this loop may have destroyed this object.
    if (!g) continue;
    if (g == common) reachedCommon = true;
    if (reachedCommon) {
      kept.push_back(h);
      continue;
    }
    Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& handler) { handler.OnPointerExit(d); });
  }
  // The new chain is stored in full before any enter handler runs, so handlers see the final hover
  // state.
  d.pointerEnter = newEnter;
  std::vector<Ref<GameObject>> entered;
  for (GameObject* g = newEnter; g && g != common; g = g->parent()) entered.emplace_back(g);
  d.hovered = entered;
  d.hovered.insert(d.hovered.end(), kept.begin(), kept.end());
  for (const auto& ref : entered)
    if (GameObject* g = ref.get())
      Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(d); });
}

void EventSystem::HandleDown(Vector2 position) {
  PointerEventData& d = *data_;
  if (pressed_) CancelGesture();  // a lost release: drop that gesture
  UpdateRaycast(position);
  GameObject* over = d.hitObject();
  UpdateHover(over);

  d.delta = {};
  d.pressPosition = position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  pressed_ = true;

  // A press keeps the selection only when the nearest select handler under it is the selected
  // object. Nothing is selected here; that is left to handlers such as InputField::OnPointerClick.
  if (FindHandler<ISelectHandler>(over) != selected_.get()) SetSelected(nullptr);

  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Without a down handler the click handler takes the press, because HandleUp clicks only the
  // object recorded as pressed.
  if (!press) press = FindHandler<IPointerClickHandler>(over);

  double now = Time::unscaledTime();
  // The time runs from press to press on the same object. Presses at 1.0, 1.2 and 1.6 seconds
  // count 1, 2 and 1, since the last gap of 0.4 exceeds the limit.
  if (press && press == lastPress_.get() && now - d.clickTime < kMultiClickSeconds)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  lastPress_ = press;

  d.pointerPress = press;
  d.rawPointerPress = over;
  // This may be an ancestor of the pressed object, such as a scrolling area around a button;
  // HandleMove then takes the press away once the drag begins.
  d.pointerDrag = FindHandler<IDragHandler>(over);
  if (GameObject* drag = d.pointerDrag.get())
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::HandleMove(Vector2 position) {
  PointerEventData& d = *data_;
  UpdateRaycast(position);
  UpdateHover(d.hitObject());
  if (!pressed_) return;
  if (!d.dragging && d.pointerDrag) {
    float moved = Vector2::Distance(position, d.pressPosition);
    // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), which is exactly
    // 10 away.
    if (!d.useDragThreshold || moved >= dragThreshold_) {
      d.dragging = true;
      // A drag is never also a click.
      d.eligibleForClick = false;
      GameObject* drag = d.pointerDrag.get();
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      // The press goes up when someone else takes the drag.
      if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
        Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Cleared so that HandleUp does not send the same object a second pointer up.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
      }
    }
  }
  // A begin-drag handler may have cancelled the drag or passed it on.
  if (d.dragging && d.pointerDrag) Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HandleUp(Vector2 position) {
  PointerEventData& d = *data_;
  if (!pressed_) return;
  // A release at a new position counts as a move first, so a drag can still begin or advance to
  // the final point. At the same position only the raycast is repeated, since the objects there
  // may have changed.
  if (position != d.position)
    HandleMove(position);
  else
    UpdateRaycast(position);
  if (!pressed_) return;  // a move handler cancelled the gesture
  GameObject* over = d.hitObject();

  // The gesture is over before anyone hears of it, so a handler that
  // disables input does not cancel it a second time.
  pressed_ = false;
  // Local copies fix who is notified below, even if a handler changes the fields of d.
  Ref<GameObject> press = d.pointerPress;
  Ref<GameObject> drag = d.dragging ? d.pointerDrag : Ref<GameObject>();
  Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickHandler = FindHandler<IPointerClickHandler>(over);
  // Pressing one button and releasing over another clicks neither, as the click handler under the
  // release must be the object that took the press.
  if (press && press.get() == clickHandler && d.eligibleForClick)
    Execute<IPointerClickHandler>(press.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  // The drop target hears first, then the dragged object.
  if (drag) {
    ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    Execute<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }

  d.eligibleForClick = false;
  d.dragging = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  UpdateHover(nullptr);  // the finger leaves the screen
}

void EventSystem::CancelGesture() {
  PointerEventData& d = *data_;
  if (pressed_) {
    // Cleared before the handlers run, so a nested call from one of them skips this block and
    // nobody is notified twice.
    pressed_ = false;
    d.eligibleForClick = false;
    Ref<GameObject> press = d.pointerPress;
    Ref<GameObject> drag = d.dragging ? d.pointerDrag : Ref<GameObject>();
    Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (drag) Execute<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
  }
  // Outside the condition because objects can be hovered without a press.
  UpdateHover(nullptr);
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object && !selected_.IsDangling()) return;
  // Stored before the callbacks, so they already see the new selection. If the deselect handler
  // selects something else, the check below withholds the select call from an object that is no
  // longer current.
  selected_ = object;
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (object && selected_.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

namespace {
InputField* SelectedField(GameObject* selected) {
  if (!selected) return nullptr;
  auto* field = selected->GetComponent<InputField>();
  return field && field->isActiveAndEnabled() ? field : nullptr;
}
}  // namespace

void EventSystem::SendText(std::string_view text) {
  if (InputField* f = SelectedField(selected_.get())) f->AppendText(std::string(text));
}

void EventSystem::SendBackspace() {
  if (InputField* f = SelectedField(selected_.get())) f->Backspace();
}

void EventSystem::SendSubmit() {
  if (InputField* f = SelectedField(selected_.get())) f->Submit();
}

}  // namespace Platform
