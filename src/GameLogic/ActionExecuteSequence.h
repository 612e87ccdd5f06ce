#pragma once
// Runs a sequence held elsewhere in the scene and finishes when it does. The
// referenced sequence keeps its own position and is not part of the save
// path.
#include "GameLogic/Action.h"
#include "GameLogic/ActionSequence.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionExecuteSequence : public Action {
  PLATFORM_OBJECT(ActionExecuteSequence, Action)

 public:
  Platform::Ref<ActionSequence> action;

  // Answers for the referenced sequence.
  bool IsExecuting() const override;
  void Execute() override;

 private:
  Platform::Routine WaitRoutine();
};

}  // namespace GameLogic
