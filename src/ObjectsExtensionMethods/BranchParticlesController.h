#pragma once
// Adapts a BranchNode to the particle system on its own object: its
// renderer is switched on or off with the visibility; colour and opacity
// are ignored, so particles below a fading branch are never faded. The
// renderer is found on first use and kept.
#include "ObjectsExtensionMethods/BranchNodeController.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/ParticleSystemRenderer.h"

namespace ObjectsExtensionMethods {

class BranchParticlesController : public BranchNodeController {
  PLATFORM_OBJECT(BranchParticlesController, BranchNodeController)

 public:
  void SetParams(Platform::Color color, float opacity, bool isVisible) override;
  Platform::Color ExtractColor() override;
  bool ExtractIsVisible() override;

 private:
  Platform::ParticleSystemRenderer* Target();

  Platform::Ref<Platform::ParticleSystemRenderer> target_;
};

}  // namespace ObjectsExtensionMethods
