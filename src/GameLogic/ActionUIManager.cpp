/*
 * Registers the `mode` field and keeps the step executing for one frame by means of a coroutine.
 */
#include "GameLogic/ActionUIManager.h"

namespace GameLogic {

REGISTER_TYPE(ActionUIManager) { type.Field("mode", &ActionUIManager::mode); }

void ActionUIManager::Execute() { StartCoroutine(WaitRoutine()); }

Platform::Routine ActionUIManager::WaitRoutine() {
  StartExecution();
  co_await Platform::NextFrame();
  CompleteExecution();
}

}  // namespace GameLogic
