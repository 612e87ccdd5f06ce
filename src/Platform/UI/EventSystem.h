#pragma once
// The UI input dispatcher of a run (one pointer: a finger or the mouse).
// The backend and automation queue pointer events in reference space (see
// Canvas.h); they are delivered in the frame's input phase, in order:
//   down:  pointer enter/exit, pointer down, selection change
//   move:  enter/exit; once the pointer has moved drag-threshold reference
//          units from the press, begin drag, then drag on every move
//   up:    pointer up, click (when released over the handler that took the
//          press and no drag has begun), drop, end drag; then the finger
//          leaves (exit events), as on a touch screen
// Disabled, it drops what is queued and everything that arrives, and
// cancels a gesture in progress: exit to hovered objects, pointer up to the
// pressed one and end drag to a drag, none of them a click.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Subscription.h"
#include "Platform/UI/PointerHandlers.h"

namespace Platform {

class EventSystem : public EngineService {
 public:
  EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem& Get() { return Engine::Current().Service<EventSystem>(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  float pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(float units) { dragThreshold_ = units; }
  static constexpr float kDefaultDragThreshold = 10;
  static constexpr double kMultiClickSeconds = 0.3;

  // Every raycast-target graphic under the point, front-most first: higher
  // canvas sorting order first, then later drawing order first. Graphics
  // that are inactive, disabled, outside a mask, or under a canvas group
  // that does not block raycasts are left out.
  std::vector<RaycastResult> RaycastAll(Vector2 point);

  // Queued for the next input phase.
  void PointerDown(Vector2 position);
  void PointerMove(Vector2 position);
  void PointerUp(Vector2 position);
  // Down and up at one point: a click on what lies there, delivered in the
  // next input phase (call ProcessEvents to deliver at once).
  void Tap(Vector2 position);
  // Delivers the queued events now (the input phase calls it).
  void ProcessEvents();
  bool HasPendingEvents() const { return !queue_.empty(); }

  const PointerEventData& pointer() const { return *data_; }
  bool isPointerPressed() const { return pressed_; }
  // The pointer is over a UI element that takes raycasts.
  bool IsPointerOverGameObject() const { return static_cast<bool>(data_->pointerEnter); }

  // Selection: the object that takes keyboard text (an input field).
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelected(GameObject* object);
  // Keyboard input for the selected input field; ignored without one.
  void SendText(std::string_view text);
  void SendBackspace();
  void SendSubmit();

  // Handler lookup, for components that forward events themselves.
  template <class I>
  static bool HasHandler(const GameObject* object) {
    if (!object || !object->activeInHierarchy() || object->IsDestroying()) return false;
    for (const auto& c : object->Components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) return true;
    return false;
  }
  // The first object at or above `start` with a handler for I.
  template <class I>
  static GameObject* FindHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parent())
      if (HasHandler<I>(g)) return g;
    return nullptr;
  }
  // Calls `f` on every enabled handler for I on the object; false when there
  // is none. Handlers may destroy or deactivate things: each is checked
  // again just before its call.
  template <class I, class F>
  static bool Execute(GameObject* object, F&& f) {
    if (!HasHandler<I>(object)) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
      Component* c = ref.get();
      if (c && c->isActiveAndEnabled() && !c->IsDestroying()) f(*dynamic_cast<I*>(c));
    }
    return true;
  }
  template <class I, class F>
  static GameObject* ExecuteHierarchy(GameObject* start, F&& f) {
    GameObject* target = FindHandler<I>(start);
    if (target) Execute<I>(target, std::forward<F>(f));
    return target;
  }

 private:
  enum class PointerAction { Down, Move, Up };
  struct QueuedEvent {
    PointerAction action;
    Vector2 position;
  };
  void Enqueue(PointerAction action, Vector2 position);
  void HandleDown(Vector2 position);
  void HandleMove(Vector2 position);
  void HandleUp(Vector2 position);
  void UpdateRaycast(Vector2 position);
  void UpdateHover(GameObject* newEnter);
  void CancelGesture();

  Engine* engine_;
  Subscription phase_;
  bool enabled_ = true;
  float dragThreshold_ = kDefaultDragThreshold;
  std::vector<QueuedEvent> queue_;
  std::unique_ptr<PointerEventData> data_;
  bool pressed_ = false;
  bool hasPosition_ = false;
  Ref<GameObject> lastPress_;
  Ref<GameObject> selected_;
};

}  // namespace Platform
