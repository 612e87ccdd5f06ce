#pragma once
// A picture of a drag-and-drop puzzle that can be carried onto its target
// spot. It is lifted under draggingAnchor while dragged, follows the finger,
// and on release either settles onto targetObject (and stays there, no
// longer draggable) or slides back home. DragObject takes the pointer's drag
// events itself; a plain DragObjectBase gets them from AlphaTestDrag.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerHandlers.h"

namespace Minigames {

class DragObjectBase : public Platform::Behaviour {
  PLATFORM_OBJECT(DragObjectBase, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Transform> draggingAnchor;
  Platform::Ref<Platform::GameObject> targetObject;
  float moveTime = 0.4f;
  float moveTimeTarget = 0.4f;
  bool IsMovedToHome = true;
  bool IsMovedToTarget = true;
  bool IsRotatededToTarget = true;
  bool IsTargetOnDropShow = true;
  bool IsRestAfterArrivedToTarget = false;

  Platform::Ref<Platform::Image> image;
  Platform::Ref<Platform::Transform> parentTransform;
  Platform::Vector2 startPsition;

  bool IsDragging() const { return isDragging_; }
  // Placed on its target (it is not draggable again).
  bool IsPlaced() const { return placed_; }

  virtual void OnBeginDrag(Platform::PointerEventData& eventData);
  virtual void OnDrag(Platform::PointerEventData& data);
  virtual void OnEndDrag(Platform::PointerEventData& eventData);

  void OnArrivedToHome();
  void OnArrivedToTarget();

  // The direction RotateTo takes from a local angle to upright: clockwise
  // exactly when the angle, brought into [0, 360), is above 0 and at most 180.
  static bool TurnsClockwise(float localAngle);

 protected:
  void Start() override;

 private:
  void PlaceOnTarget();
  void SendHome();
  void SetRaycastTarget(bool value);

  bool isDragging_ = false;
  bool placed_ = false;
};

}  // namespace Minigames
