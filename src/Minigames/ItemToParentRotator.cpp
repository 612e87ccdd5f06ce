/*
 * Turns an item upright relative to its parent, at once or over movingTime.
 */
#include "Minigames/ItemToParentRotator.h"

#include <cmath>

#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Core/Transform.h"

namespace Minigames {

REGISTER_TYPE(ItemToParentRotator) {
  type.Field("movingTime", &ItemToParentRotator::movingTime)
      .Method("OnItemSetPosition", &ItemToParentRotator::OnItemSetPosition)
      .Method("OnItemMove", &ItemToParentRotator::OnItemMove);
}

void ItemToParentRotator::OnItemSetPosition() { transform()->SetLocalRotation(0); }

void ItemToParentRotator::OnItemMove() {
  // Brings the angle into 0 to 360 so the test below picks the shorter way: 90 turns clockwise,
  // while -90 becomes 270 and turns counterclockwise.
  float angle = std::fmod(transform()->localRotation(), 360.0f);
  if (angle < 0) angle += 360.0f;
  transform()->SetLocalRotation(angle);
  ObjectsExtensionMethods::TransformExtensionsClass::RotateTo(transform(), 0, movingTime, false, !(angle > 180));
}

}  // namespace Minigames
