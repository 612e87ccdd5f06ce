/*
 * Chooses the starting record in Awake, then opens the default scene directly or through a
 * coroutine that waits for the loader.
 */
#include "SceneFlow/DebugeSceneLoader.h"

#include <string>

#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "SceneFlow/SceneLoader.h"

namespace SceneFlow {

REGISTER_TYPE(DebugeSceneLoader) {}

void DebugeSceneLoader::Awake() {
  // Reset clears the slot name, so it is taken first.
  const std::string slot = Persistence::SaveManager::SaveData().debugeCurrentSave;
  if (!slot.empty()) {
    Platform::Log::Info("DebugeSceneLoader: starting from the debug record {0}", slot);
    // The swap comes before SceneLoader::Load, which writes currentScene into the save data and
    // saves; done later, it would replace what that call wrote.
    Persistence::SaveManager::ResetSaveData();
    Persistence::SaveManager::Load(slot);
  }
  if (SceneLoader::Instance())
    SceneLoader::Load();
  else
    StartCoroutine(OpenStory());
}

Platform::Routine DebugeSceneLoader::OpenStory() {
  co_await Platform::WaitUntil([] { return SceneLoader::Instance() != nullptr; });
  SceneLoader::Load();
}

}  // namespace SceneFlow
