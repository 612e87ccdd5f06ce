#pragma once
// Lets an animation event or a button put its own object away.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class AnimationDisableFunction : public Platform::Behaviour {
  PLATFORM_OBJECT(AnimationDisableFunction, Platform::Behaviour)

 public:
  // Deactivates the object.
  void Disable();
  // Destroys the object (at the end of the frame).
  void Destroy();
};

}  // namespace SceneFlow
