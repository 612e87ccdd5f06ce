#pragma once
// Adapts a BranchNode to a renderer of any other kind on its own object:
// the renderer is switched on or off with the visibility; colour and
// opacity are ignored. Found on first use and kept.
#include "ObjectsExtensionMethods/BranchNodeController.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/Renderer.h"

namespace ObjectsExtensionMethods {

class BranchUndefinedRendererController : public BranchNodeController {
  PLATFORM_OBJECT(BranchUndefinedRendererController, BranchNodeController)

 public:
  void SetParams(Platform::Color color, float opacity, bool isVisible) override;
  Platform::Color ExtractColor() override;
  bool ExtractIsVisible() override;

 private:
  Platform::Renderer* Target();

  Platform::Ref<Platform::Renderer> target_;
};

}  // namespace ObjectsExtensionMethods
