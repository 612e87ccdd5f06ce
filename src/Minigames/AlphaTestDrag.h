#pragma once
// Pixel-exact dragging: a drag that begins on an opaque pixel of the picture
// drives the DragObjectBase on the same object; one that begins on a
// transparent pixel goes to the draggable picture below, or is cancelled.
// A drop over a transparent pixel of the target counts for what lies below.
#include "HiddenObjects/AlphaTest.h"
#include "Minigames/DragObjectBase.h"

namespace Minigames {

class AlphaTestDrag : public HiddenObjects::AlphaTest,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler {
  PLATFORM_OBJECT(AlphaTestDrag, HiddenObjects::AlphaTest)

 public:
  Platform::Ref<DragObjectBase> dragObject;

  void OnBeginDrag(Platform::PointerEventData& eventData) override;
  void OnDrag(Platform::PointerEventData& eventData) override;
  void OnEndDrag(Platform::PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  // This drag began on an opaque pixel of this picture: drag and end-drag go
  // to its own picture only then.
  bool dragging_ = false;
};

}  // namespace Minigames
