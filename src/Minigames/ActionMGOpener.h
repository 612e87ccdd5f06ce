#pragma once
// The story step of a mini-game: stores the game, configures the story
// scene's quiz window with the mini-game's ID and numbers, opens it and holds
// the story until the window has closed, whatever closed it.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace Minigames {

class ActionMGOpener : public GameLogic::Action {
  PLATFORM_OBJECT(ActionMGOpener, GameLogic::Action)

 public:
  int numberOfLevels = 3;
  int cointsWinCount = 0;
  int costSkip = 0;
  int costRestart = 1;
  double duration = 0;  // minutes
  std::string ID;
  int numberOfWins = 0;
  bool randomNextFrame = true;
  std::string requiredKey;
  int numberRequiredKey = 3;

  void Execute() override;

 protected:
  // Stores the game, so that a restart resumes at this step.
  void StartExecution() override;

 private:
  Platform::Routine OpenRoutine();
};

}  // namespace Minigames
