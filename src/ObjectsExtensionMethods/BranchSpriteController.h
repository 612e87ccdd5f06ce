#pragma once
// Adapts a BranchNode to the sprite renderer on its own object: the sprite's
// colour becomes (r, g, b, a x opacity) and the renderer is switched on or
// off with the visibility. The renderer is found on first use and kept.
#include "ObjectsExtensionMethods/BranchNodeController.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/SpriteRenderer.h"

namespace ObjectsExtensionMethods {

class BranchSpriteController : public BranchNodeController {
  PLATFORM_OBJECT(BranchSpriteController, BranchNodeController)

 public:
  void SetParams(Platform::Color color, float opacity, bool isVisible) override;
  Platform::Color ExtractColor() override;
  bool ExtractIsVisible() override;

 private:
  Platform::SpriteRenderer* Target();

  Platform::Ref<Platform::SpriteRenderer> target_;
};

}  // namespace ObjectsExtensionMethods
