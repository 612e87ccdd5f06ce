#pragma once
// Waits until no tutorial overlay is left (checked at once, then every
// frame).
#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionWaitForTutorialObjectClick : public Action {
  PLATFORM_OBJECT(ActionWaitForTutorialObjectClick, Action)

 public:
  void Execute() override;

 private:
  Platform::Routine WaitRoutine();
};

}  // namespace GameLogic
