/*
 * Moves an item to its parent's origin, either at once or along a Bezier curve. For the curve the
 * sorting orders are raised first and lowered again when the move's final message calls
 * OnItemStopped. raised_ pairs the two changes.
 */
#include "Minigames/ItemToParentMover.h"

#include "ObjectsExtensionMethods/Changer.h"
#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/UI/Canvas.h"

namespace Minigames {

REGISTER_TYPE(ItemToParentMover) {
  type.Field("movingTime", &ItemToParentMover::movingTime)
      .Field("additionalSortingOrder", &ItemToParentMover::additionalSortingOrder)
      .Field("stopSoundOnFinish", &ItemToParentMover::stopSoundOnFinish)
      .Field("delta0Handle", &ItemToParentMover::delta0Handle)
      .Field("delta1Handle", &ItemToParentMover::delta1Handle)
      .Method("OnItemSetPosition", &ItemToParentMover::OnItemSetPosition)
      .Method("OnItemMove", &ItemToParentMover::OnItemMove)
      .Method("OnItemStopped", &ItemToParentMover::OnItemStopped);
}

// Shifts each order instead of setting it, so the parts keep their order among themselves.
// Inactive children are included, so one switched on in flight is already raised.
void ItemToParentMover::AddSortingOrder(int delta) {
  for (Platform::Renderer* r : GetComponentsInChildren<Platform::Renderer>(true))
    r->SetSortingOrder(r->sortingOrder() + delta);
  for (Platform::Canvas* c : GetComponentsInChildren<Platform::Canvas>(true))
    c->SetSortingOrder(c->sortingOrder() + delta);
}

void ItemToParentMover::OnItemSetPosition() { transform()->SetLocalPosition({0, 0, 0}); }

void ItemToParentMover::OnItemMove() {
  // A second move before the first ends restarts the curve; the item is
  // raised once, so the order comes back exactly when it stops.
  if (!raised_) {
    AddSortingOrder(additionalSortingOrder);
    raised_ = true;
  }
  if (auto* move = ObjectsExtensionMethods::TransformExtensionsClass::BezierMoveTo(transform(), 0, 0, movingTime,
                                                                                   delta0Handle, delta1Handle))
    move->SetFinalMessage(gameObject(), "OnItemStopped");
}

void ItemToParentMover::OnItemStopped() {
  // Without this check a stop with no raise before it would push the item below its usual order.
  if (!raised_) return;
  raised_ = false;
  // Undoes the raise by the same amount, 3 to 103 and back to 3, so additionalSortingOrder must
  // not change during the flight.
  AddSortingOrder(-additionalSortingOrder);
}

}  // namespace Minigames
