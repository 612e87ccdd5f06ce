#pragma once
// Moves its object in a straight line (linear in time) from startValue to
// finalValue, in world space or relative to its parent. Each step writes
// (Value.x, Value.y, 0): z is always written as 0. It finishes when Value
// is within about 1e-5 of finalValue, which the last step guarantees.
#include "ObjectsExtensionMethods/Changer.h"
#include "Platform/Core/Math.h"

namespace ObjectsExtensionMethods {

class Mover : public Changer {
  PLATFORM_OBJECT(Mover, Changer)

 public:
  Platform::Vector2 Value;
  Platform::Vector2 startValue;
  Platform::Vector2 finalValue;
  bool worldSpace = false;

  void Update() override;

 protected:
  // Value from changingTime / requiredTime.
  virtual void RecalcValue();
};

}  // namespace ObjectsExtensionMethods
