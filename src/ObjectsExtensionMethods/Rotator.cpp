/*
 * Turns the object by a signed distance that Launch fixes once and Update spreads evenly over
 * requiredTime. The angles and direction must therefore be set before Launch.
 */
#include "ObjectsExtensionMethods/Rotator.h"

#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(Rotator) {
  type.Field("Value", &Rotator::Value)
      .Field("startValue", &Rotator::startValue)
      .Field("finalValue", &Rotator::finalValue)
      .Field("worldSpace", &Rotator::worldSpace)
      .Field("rotateClockwise", &Rotator::rotateClockwise)
      .Field("angleDistance", &Rotator::angleDistance);
}

// A difference whose sign disagrees with the direction is replaced by the rest of the turn. From
// 10 to 350, d is 340: counter-clockwise travels 340, clockwise -(360 - 340) = -20. Equal angles
// give 0, not a full turn. The angles should differ by less than 360.
float Rotator::GetAngleDistance(float angle1, float angle2, bool rotateClockwise) {
  const float d = angle1 - angle2;
  if (d < 0 && !rotateClockwise) return 360 - std::fabs(d);
  if (d > 0 && rotateClockwise) return -(360 - std::fabs(d));
  return d;
}

void Rotator::Launch() {
  angleDistance = GetAngleDistance(finalValue, startValue, rotateClockwise);
  Changer::Launch();
}

void Rotator::Update() {
  if (!Advance()) return;
  Value = startValue + changingTime * angleDistance / requiredTime;
  if (changingTime >= requiredTime) Value = finalValue;
  if (worldSpace)
    transform()->SetRotation(Value);
  else
    transform()->SetLocalRotation(Value);
  if (Value == finalValue) Finish();
}

}  // namespace ObjectsExtensionMethods
