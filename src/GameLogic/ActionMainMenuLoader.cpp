/*
 * Completes the step first and only then asks the scene loader for the main menu.
 */
#include "GameLogic/ActionMainMenuLoader.h"

#include "SceneFlow/SceneLoader.h"

namespace GameLogic {

REGISTER_TYPE(ActionMainMenuLoader) {}

void ActionMainMenuLoader::Execute() {
  StartExecution();
  CompleteExecution();
  SceneFlow::SceneLoader::LoadMainMenu();
}

}  // namespace GameLogic
