#include "GameLogic/ActionSceneLoader.h"

#include "SceneFlow/SceneLoader.h"

namespace GameLogic {

REGISTER_TYPE(ActionSceneLoader) { type.Field("sceneName", &ActionSceneLoader::sceneName); }

void ActionSceneLoader::Execute() { StartCoroutine(LoadRoutine()); }

Platform::Routine ActionSceneLoader::LoadRoutine() {
  StartExecution();
  CompleteExecution();
  co_await Platform::NextFrame();
  // Without a scene loader the loader's shortcut reports it.
  SceneFlow::SceneLoader::Load(sceneName);
}

}  // namespace GameLogic
