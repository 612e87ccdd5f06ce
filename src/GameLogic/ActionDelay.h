#pragma once
// Waits GetDelay() seconds of scaled game time.
#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionDelay : public Action {
  PLATFORM_OBJECT(ActionDelay, Action)

 public:
  float delay = 0;

  void Execute() override;

 protected:
  virtual float GetDelay() { return delay; }

 private:
  Platform::Routine DelayRoutine();
};

}  // namespace GameLogic
