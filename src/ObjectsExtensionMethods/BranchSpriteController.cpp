/*
 * Carries colour, opacity and visibility between a node and its object's sprite renderer, which
 * Target looks up and caches.
 */
#include "ObjectsExtensionMethods/BranchSpriteController.h"

#include "Platform/Core/GameObject.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(BranchSpriteController) {}

Platform::SpriteRenderer* BranchSpriteController::Target() {
  if (!target_) target_ = GetComponent<Platform::SpriteRenderer>();
  return target_.get();
}

void BranchSpriteController::SetParams(Platform::Color color, float opacity, bool isVisible) {
  if (Platform::SpriteRenderer* r = Target()) {
    // The alpha is computed from the node's colour, not from the renderer's current one, so
    // updates do not compound: 0.8 at opacity 0.5 gives 0.4 each time.
    r->SetColor({color.r, color.g, color.b, color.a * opacity});
    r->SetEnabled(isVisible);
  }
}

Platform::Color BranchSpriteController::ExtractColor() {
  Platform::SpriteRenderer* r = Target();
  return r ? r->color() : Platform::Color::White();
}

bool BranchSpriteController::ExtractIsVisible() {
  Platform::SpriteRenderer* r = Target();
  return r ? r->enabled() : true;
}

}  // namespace ObjectsExtensionMethods
