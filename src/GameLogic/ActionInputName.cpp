/*
 * Registers three data fields and runs the step as a coroutine.
 */
#include "GameLogic/ActionInputName.h"

namespace GameLogic {

REGISTER_TYPE(ActionInputName) {
  type.Field("questionStringKey", &ActionInputName::questionStringKey)
      .Field("nameID", &ActionInputName::nameID)
      .Field("editExistingName", &ActionInputName::editExistingName);
}

void ActionInputName::Execute() { StartCoroutine(WaitRoutine()); }

Platform::Routine ActionInputName::WaitRoutine() {
  StartExecution();
  // The step counts as executing across this yield, which is what holds a sequence waiting on it.
  co_await Platform::NextFrame();
  CompleteExecution();
}

}  // namespace GameLogic
