/*
 * Supplies the neutral adapter: SetParams writes nothing, and the extracted values are white and
 * visible.
 */
#include "ObjectsExtensionMethods/BranchNodeController.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(BranchNodeController) {}

void BranchNodeController::SetParams(Platform::Color, float, bool) {}

Platform::Color BranchNodeController::ExtractColor() { return Platform::Color::White(); }

bool BranchNodeController::ExtractIsVisible() { return true; }

}  // namespace ObjectsExtensionMethods
