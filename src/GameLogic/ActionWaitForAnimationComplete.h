#pragma once
// Waits one frame, so that an animation started by the previous step has
// taken its first step before the story goes on.
#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionWaitForAnimationComplete : public Action {
  PLATFORM_OBJECT(ActionWaitForAnimationComplete, Action)

 public:
  void Execute() override;

 private:
  Platform::Routine WaitRoutine();
};

}  // namespace GameLogic
