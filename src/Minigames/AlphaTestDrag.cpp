#include "Minigames/AlphaTestDrag.h"

#include "Platform/Core/GameObject.h"

namespace Minigames {

REGISTER_TYPE(AlphaTestDrag) { type.Field("dragObject", &AlphaTestDrag::dragObject); }

void AlphaTestDrag::Start() {
  if (!dragObject) dragObject = GetComponent<DragObjectBase>();
}

void AlphaTestDrag::OnBeginDrag(Platform::PointerEventData& eventData) {
  dragging_ = false;
  // The pixel the finger went down on decides: by the time the drag begins
  // the pointer has already moved past the drag threshold.
  const Platform::Vector2 pressed = eventData.pressPosition;
  if (IsAlphaPointAt(pressed)) {
    if (DragObjectBase* own = dragObject.get()) {
      dragging_ = true;
      own->OnBeginDrag(eventData);
    }
    return;
  }
  Platform::GameObject* next = GetNextObjectTestAlphaAt(pressed);
  DragObjectBase* below = next ? next->GetComponent<DragObjectBase>() : nullptr;
  if (below) {
    // The event system sends the rest of the drag to the new dragged object.
    eventData.pointerDrag = next;
    if (auto* belowTest = next->GetComponent<AlphaTestDrag>()) belowTest->dragging_ = true;
    below->OnBeginDrag(eventData);
    return;
  }
  // Nothing draggable below, or nothing at all: the drag is cancelled, so the
  // picture is neither lifted nor moved.
  eventData.dragging = false;
  eventData.pointerDrag = nullptr;
}

void AlphaTestDrag::OnDrag(Platform::PointerEventData& eventData) {
  if (!dragging_) return;
  if (DragObjectBase* own = dragObject.get()) own->OnDrag(eventData);
}

void AlphaTestDrag::OnEndDrag(Platform::PointerEventData& eventData) {
  if (!dragging_) return;
  dragging_ = false;
  if (Platform::GameObject* entered = eventData.pointerEnter.get())
    if (auto* test = entered->GetComponent<HiddenObjects::AlphaTest>())
      if (!test->IsAlphaPoint(eventData)) eventData.pointerEnter = test->GetNextObjectTestAlpha(eventData);
  if (DragObjectBase* own = dragObject.get()) own->OnEndDrag(eventData);
}

}  // namespace Minigames
