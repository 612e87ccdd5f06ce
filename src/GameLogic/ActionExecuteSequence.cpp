/*
 * Lets one step stand for a whole sequence kept elsewhere.
 */
#include "GameLogic/ActionExecuteSequence.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace GameLogic {

REGISTER_TYPE(ActionExecuteSequence) { type.Field("action", &ActionExecuteSequence::action); }

// Answers from the sequence, not from this step's own flag, so a parent waits exactly as long as
// the sequence is busy.
bool ActionExecuteSequence::IsExecuting() const {
  const ActionSequence* sequence = action.get();
  return sequence && sequence->IsExecuting();
}

void ActionExecuteSequence::Execute() {
  if (!action) {
    Platform::Log::Error("ActionExecuteSequence at {0}: field \"action\" names no sequence; going on",
                         gameObject()->Path());
    return;
  }
  StartCoroutine(WaitRoutine());
}

Platform::Routine ActionExecuteSequence::WaitRoutine() {
  StartExecution();
  // Must precede the loop, which would end at once on a sequence not yet started.
  action->Run();
  while (IsExecuting()) co_await Platform::NextFrame();
  CompleteExecution();
}

}  // namespace GameLogic
