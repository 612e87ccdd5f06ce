#pragma once
// Shrinks its object on screens narrower than `level` (width / height):
// before its first frame, below that aspect the local scale becomes
// (scale, scale, 1); otherwise it is left as authored.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class ResolutionScaler : public Platform::Behaviour {
  PLATFORM_OBJECT(ResolutionScaler, Platform::Behaviour)

 public:
  float level = 0;
  float scale = 1;

 protected:
  void Start() override;
};

}  // namespace SceneFlow
