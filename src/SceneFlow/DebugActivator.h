#pragma once
// Shows the debug tools in development builds only: when created it
// activates debugGO exactly when the version text ends with "d".
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"

namespace SceneFlow {

class DebugActivator : public Platform::Behaviour {
  PLATFORM_OBJECT(DebugActivator, Platform::Behaviour)

 public:
  Platform::Ref<Platform::GameObject> debugGO;

 protected:
  void Awake() override;
};

}  // namespace SceneFlow
