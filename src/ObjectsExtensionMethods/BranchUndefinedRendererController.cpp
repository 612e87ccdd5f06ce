/*
 * Passes only visibility between a node and a renderer that has no adapter of its own kind.
 */
#include "ObjectsExtensionMethods/BranchUndefinedRendererController.h"

#include "Platform/Core/GameObject.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(BranchUndefinedRendererController) {}

Platform::Renderer* BranchUndefinedRendererController::Target() {
  if (!target_) target_ = GetComponent<Platform::Renderer>();
  return target_.get();
}

// Nothing to tint: only the switch.
void BranchUndefinedRendererController::SetParams(Platform::Color, float, bool isVisible) {
  if (Platform::Renderer* r = Target()) r->SetEnabled(isVisible);
}

Platform::Color BranchUndefinedRendererController::ExtractColor() { return Platform::Color::White(); }

bool BranchUndefinedRendererController::ExtractIsVisible() {
  Platform::Renderer* r = Target();
  // The enabled state becomes the node's own visibility, so a renderer that was off stays off
  // during branch walks until its node is made visible.
  return r ? r->enabled() : true;
}

}  // namespace ObjectsExtensionMethods
