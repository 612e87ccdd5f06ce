#pragma once
// A changer of one float, linear from startValue to finalValue; what the
// value drives is the subclass's UpdateValue. The last step sets finalValue
// exactly and finishes.
#include "ObjectsExtensionMethods/Changer.h"

namespace ObjectsExtensionMethods {

class FloatValueChanger : public Changer {
  PLATFORM_OBJECT(FloatValueChanger, Changer)

 public:
  float Value = 0;
  float startValue = 0;
  float finalValue = 0;

  void Update() override;

 protected:
  virtual void UpdateValue() = 0;
};

}  // namespace ObjectsExtensionMethods
