/*
 * Applies each value computed by FloatValueChanger::Update to the whole branch, including the last
 * one before Finish.
 */
#include "ObjectsExtensionMethods/OpacityChanger.h"

#include "ObjectsExtensionMethods/BranchExtensionMethods.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(OpacityChanger) {}

void OpacityChanger::UpdateValue() { BranchExtensionMethods::SetBranchOpacity(gameObject(), Value); }

}  // namespace ObjectsExtensionMethods
