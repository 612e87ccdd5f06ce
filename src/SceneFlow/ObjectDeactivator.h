#pragma once
// Lets an animation event or a button deactivate its own object.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class ObjectDeactivator : public Platform::Behaviour {
  PLATFORM_OBJECT(ObjectDeactivator, Platform::Behaviour)

 public:
  void Hide();
};

}  // namespace SceneFlow
