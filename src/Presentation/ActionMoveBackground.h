#pragma once
// Story step: slides the shown background sideways to local x after `delay`
// seconds. The story goes on at once; a step object deactivated during the
// delay cancels the slide.
#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace Presentation {

class ActionMoveBackground : public GameLogic::Action {
  PLATFORM_OBJECT(ActionMoveBackground, GameLogic::Action)

 public:
  float x = 0;
  float time = 0;
  float delay = 0;

  void Execute() override;

 private:
  Platform::Routine MoveRoutine();
};

}  // namespace Presentation
