/*
 * Registers a step that starts and completes within one call.
 */
#include "GameLogic/ActionLockChapter.h"

namespace GameLogic {

REGISTER_TYPE(ActionLockChapter) {}

void ActionLockChapter::Execute() {
  StartExecution();
  CompleteExecution();
}

}  // namespace GameLogic
