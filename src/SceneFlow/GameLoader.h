#pragma once
// Brings in the persistent scene "Game" when a scene is started on its own:
// when created, if exactly one scene is loaded and there is no scene loader,
// it loads "Game" additively (at the end of the frame). After that the scene
// loader is kept across loads, so later scenes with a GameLoader find it and
// load nothing.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class GameLoader : public Platform::Behaviour {
  PLATFORM_OBJECT(GameLoader, Platform::Behaviour)

 public:
  static constexpr const char* gameScene = "Game";

 protected:
  void Awake() override;
};

}  // namespace SceneFlow
