/*
 * Yields a single frame in a coroutine; no animation is examined, so a longer one is still playing
 * afterwards.
 */
#include "GameLogic/ActionWaitForAnimationComplete.h"

namespace GameLogic {

REGISTER_TYPE(ActionWaitForAnimationComplete) {}

void ActionWaitForAnimationComplete::Execute() { StartCoroutine(WaitRoutine()); }

Platform::Routine ActionWaitForAnimationComplete::WaitRoutine() {
  StartExecution();
  co_await Platform::NextFrame();
  CompleteExecution();
}

}  // namespace GameLogic
