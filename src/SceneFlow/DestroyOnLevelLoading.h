#pragma once
// Goes away right before a scene switch through the scene loader (its
// "OnBeforeLevelLoading" message): the component, its object, or both. Meant
// for objects kept across loads that belong to one scene only.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class DestroyOnLevelLoading : public Platform::Behaviour {
  PLATFORM_OBJECT(DestroyOnLevelLoading, Platform::Behaviour)

 public:
  bool destroyComponent = false;
  bool destroyGameObject = true;

  void OnBeforeLevelLoading();
};

}  // namespace SceneFlow
