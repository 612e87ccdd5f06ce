/*
 * Carries colour, opacity and visibility between a node and its object's UI graphic, which Target
 * looks up and caches.
 */
#include "ObjectsExtensionMethods/BranchUIController.h"

#include "Platform/Core/GameObject.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(BranchUIController) {}

Platform::Graphic* BranchUIController::Target() {
  if (!target_) target_ = GetComponent<Platform::Graphic>();
  return target_.get();
}

void BranchUIController::SetParams(Platform::Color color, float opacity, bool isVisible) {
  if (Platform::Graphic* r = Target()) {
    r->SetColor({color.r, color.g, color.b, color.a * opacity});
    r->SetEnabled(isVisible);
  }
}

// The node reads this while initialising, before its own first write, and keeps it as the base
// that later opacities scale.
Platform::Color BranchUIController::ExtractColor() {
  Platform::Graphic* r = Target();
  return r ? r->color() : Platform::Color::White();
}

bool BranchUIController::ExtractIsVisible() {
  Platform::Graphic* r = Target();
  return r ? r->enabled() : true;
}

}  // namespace ObjectsExtensionMethods
