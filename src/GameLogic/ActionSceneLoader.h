#pragma once
// Switches to scene `sceneName` from the story, one frame after it starts.
// The step finishes at once, so the story goes on with the next steps in
// the same frame; the position saved by the switch is the one reached a
// frame later (normally the step after this one), which is where the story
// continues on the way back. The switch happens also when this step's
// object is deactivated in the meantime (it ended a chapter).
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionSceneLoader : public Action {
  PLATFORM_OBJECT(ActionSceneLoader, Action)

 public:
  std::string sceneName;

  void Execute() override;
};

}  // namespace GameLogic
