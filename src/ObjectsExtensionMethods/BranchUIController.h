#pragma once
// Adapts a BranchNode to the UI graphic (image or label) on its own object:
// the graphic's colour becomes (r, g, b, a x opacity) and the graphic is
// switched on or off with the visibility. Found on first use and kept.
#include "ObjectsExtensionMethods/BranchNodeController.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Graphic.h"

namespace ObjectsExtensionMethods {

class BranchUIController : public BranchNodeController {
  PLATFORM_OBJECT(BranchUIController, BranchNodeController)

 public:
  void SetParams(Platform::Color color, float opacity, bool isVisible) override;
  Platform::Color ExtractColor() override;
  bool ExtractIsVisible() override;

 private:
  Platform::Graphic* Target();

  Platform::Ref<Platform::Graphic> target_;
};

}  // namespace ObjectsExtensionMethods
