/*
 * Computes a value for each step that Advance lets through, hands it to UpdateValue, then finishes
 * once finalValue has been applied.
 */
#include "ObjectsExtensionMethods/FloatValueChanger.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(FloatValueChanger) {
  type.Field("Value", &FloatValueChanger::Value)
      .Field("startValue", &FloatValueChanger::startValue)
      .Field("finalValue", &FloatValueChanger::finalValue);
}

void FloatValueChanger::Update() {
  if (!Advance()) return;
  // Testing the time first lets a requiredTime of 0 take finalValue without dividing.
  Value =
      changingTime >= requiredTime ? finalValue : startValue + changingTime * (finalValue - startValue) / requiredTime;
  UpdateValue();
  if (Value == finalValue) Finish();
}

}  // namespace ObjectsExtensionMethods
