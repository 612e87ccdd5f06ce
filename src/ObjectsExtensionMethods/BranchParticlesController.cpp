/*
 * Switches an object's particle renderer with the visibility its node passes in, reaching it
 * through Target.
 */
#include "ObjectsExtensionMethods/BranchParticlesController.h"

#include "Platform/Core/GameObject.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(BranchParticlesController) {}

Platform::ParticleSystemRenderer* BranchParticlesController::Target() {
  // The search is repeated while the reference is empty, so a renderer missing on one call can
  // still be found later.
  if (!target_) target_ = GetComponent<Platform::ParticleSystemRenderer>();
  return target_.get();
}

// Particles keep their own colours: a fading branch only switches them.
void BranchParticlesController::SetParams(Platform::Color, float, bool isVisible) {
  if (Platform::ParticleSystemRenderer* r = Target()) r->SetEnabled(isVisible);
}

Platform::Color BranchParticlesController::ExtractColor() { return Platform::Color::White(); }

bool BranchParticlesController::ExtractIsVisible() {
  Platform::ParticleSystemRenderer* r = Target();
  return r ? r->enabled() : true;
}

}  // namespace ObjectsExtensionMethods
