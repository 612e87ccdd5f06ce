/*
 * Scales the object linearly in time, writing the local scale before testing whether the final
 * scale is reached.
 */
#include "ObjectsExtensionMethods/Scaler.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace ObjectsExtensionMethods {

namespace {
constexpr float kArrived = 9.99999944e-11f;  // squared distance
}

REGISTER_TYPE(Scaler) {
  type.Field("Value", &Scaler::Value).Field("startValue", &Scaler::startValue).Field("finalValue", &Scaler::finalValue);
}

void Scaler::Update() {
  if (!Advance()) return;
  Value = startValue + (finalValue - startValue) * (changingTime / requiredTime);
  // Sets the end value exactly, so rounding in the line above cannot keep the distance test below
  // from passing on the last step.
  if (changingTime >= requiredTime) Value = finalValue;
  transform()->SetLocalScale({Value.x, Value.y, 1});
  const Platform::Vector2 d = Value - finalValue;
  if (d.x * d.x + d.y * d.y < kArrived) Finish();
}

}  // namespace ObjectsExtensionMethods
