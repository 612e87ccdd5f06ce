#include "GameLogic/ActionSceneLoader.h"

#include "SceneFlow/SceneLoader.h"

namespace GameLogic {

namespace {
Platform::Routine LoadNextFrame(std::string sceneName) {
  co_await Platform::NextFrame();
  // Without a scene loader the loader's shortcut reports it.
  SceneFlow::SceneLoader::Load(sceneName);
}
}  // namespace

REGISTER_TYPE(ActionSceneLoader) { type.Field("sceneName", &ActionSceneLoader::sceneName); }

void ActionSceneLoader::Execute() {
  StartExecution();
  CompleteExecution();
  // The wait runs on the scene loader, which is kept across loads: the
  // story moves on in this frame and may deactivate this step's object (the
  // last step of a chapter), which would stop a routine of its own.
  Platform::Behaviour* host = SceneFlow::SceneLoader::Instance();
  if (!host || !host->gameObject()->activeInHierarchy()) host = this;
  host->StartCoroutine(LoadNextFrame(sceneName));
}

}  // namespace GameLogic
