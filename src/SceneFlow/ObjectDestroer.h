#pragma once
// Lets an animation event or a button destroy its own object.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class ObjectDestroer : public Platform::Behaviour {
  PLATFORM_OBJECT(ObjectDestroer, Platform::Behaviour)

 public:
  void ObjectDestroy();
};

}  // namespace SceneFlow
