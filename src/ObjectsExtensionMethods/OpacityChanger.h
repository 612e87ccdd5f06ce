#pragma once
// Fades the branch opacity of its object (BranchExtensionMethods), so every
// renderer and UI graphic below it fades with it.
#include "ObjectsExtensionMethods/FloatValueChanger.h"

namespace ObjectsExtensionMethods {

class OpacityChanger : public FloatValueChanger {
  PLATFORM_OBJECT(OpacityChanger, FloatValueChanger)

 protected:
  void UpdateValue() override;
};

}  // namespace ObjectsExtensionMethods
