#pragma once
// Scales its object linearly from startValue to finalValue; each step
// writes the local scale (Value.x, Value.y, 1). It finishes like a Mover.
#include "ObjectsExtensionMethods/Changer.h"
#include "Platform/Core/Math.h"

namespace ObjectsExtensionMethods {

class Scaler : public Changer {
  PLATFORM_OBJECT(Scaler, Changer)

 public:
  Platform::Vector2 Value;
  Platform::Vector2 startValue;
  Platform::Vector2 finalValue;

  void Update() override;
};

}  // namespace ObjectsExtensionMethods
