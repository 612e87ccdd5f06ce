#pragma once
// Keeps its object's root across scene loads, from its creation on. The
// persistent scene's managers carry it.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class DontDestroer : public Platform::Behaviour {
  PLATFORM_OBJECT(DontDestroer, Platform::Behaviour)

 protected:
  void Awake() override;
};

}  // namespace SceneFlow
