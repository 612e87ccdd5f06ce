#include "SceneFlow/GameLoader.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/SceneManager.h"
#include "SceneFlow/SceneLoader.h"

namespace SceneFlow {

REGISTER_TYPE(GameLoader) {}

void GameLoader::Awake() {
  // Multi-touch stays off: the pointer dispatcher follows a single pointer.
  Platform::SceneManager& scenes = Platform::SceneManager::Get();
  if (scenes.sceneCount() != 1 || SceneLoader::Instance()) return;
  Platform::Log::Info("GameLoader: loading the persistent scene {0}", gameScene);
  scenes.LoadScene(gameScene, Platform::LoadSceneMode::Additive);
}

}  // namespace SceneFlow
