#pragma once
// A puzzle picture that takes the pointer's begin-drag, drag and end-drag
// events itself (its whole rectangle counts).
#include "Minigames/DragObjectBase.h"

namespace Minigames {

class DragObject : public DragObjectBase,
                   public Platform::IBeginDragHandler,
                   public Platform::IDragHandler,
                   public Platform::IEndDragHandler {
  PLATFORM_OBJECT(DragObject, DragObjectBase)

 public:
  void OnBeginDrag(Platform::PointerEventData& eventData) override { DragObjectBase::OnBeginDrag(eventData); }
  void OnDrag(Platform::PointerEventData& data) override { DragObjectBase::OnDrag(data); }
  void OnEndDrag(Platform::PointerEventData& eventData) override { DragObjectBase::OnEndDrag(eventData); }
};

}  // namespace Minigames
