#pragma once
// Picks the canvas scaler's match between width and height by the screen's
// shape, before the first frame: `width` on screens narrower than 0.51
// (width / height), else `height`. Tall phones thus keep the full reference
// width, wider screens the full reference height.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class ResolutionCanvasScaler : public Platform::Behaviour {
  PLATFORM_OBJECT(ResolutionCanvasScaler, Platform::Behaviour)

 public:
  static constexpr float narrowAspect = 0.51f;

  float width = 0;
  float height = 1;

 protected:
  void Start() override;
};

}  // namespace SceneFlow
