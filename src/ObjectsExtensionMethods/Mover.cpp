/*
 * Moves the object along a line: Advance gates the step, RecalcValue computes the point, and
 * Update writes it before testing for arrival.
 */
#include "ObjectsExtensionMethods/Mover.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace ObjectsExtensionMethods {

namespace {
constexpr float kArrived = 9.99999944e-11f;  // squared distance
}

REGISTER_TYPE(Mover) {
  type.Field("Value", &Mover::Value)
      .Field("startValue", &Mover::startValue)
      .Field("finalValue", &Mover::finalValue)
      .Field("worldSpace", &Mover::worldSpace);
}

// Halfway through a move from 2 to 10, this gives 2 + 8 * 0.5 = 6.
void Mover::RecalcValue() { Value = startValue + (finalValue - startValue) * (changingTime / requiredTime); }

void Mover::Update() {
  if (!Advance()) return;
  RecalcValue();
  // Overrides whatever RecalcValue gave, so an overriding path also ends exactly on finalValue.
  if (changingTime >= requiredTime) Value = finalValue;
  const Platform::Vector3 position{Value.x, Value.y, 0};
  if (worldSpace)
    transform()->SetPosition(position);
  else
    transform()->SetLocalPosition(position);
  const Platform::Vector2 d = Value - finalValue;
  if (d.x * d.x + d.y * d.y < kArrived) Finish();
}

}  // namespace ObjectsExtensionMethods
