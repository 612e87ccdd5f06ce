#pragma once
// Story step: changes the background behind the story fade. The screen goes
// dark over startFadeTime, the background changes, and it clears again over
// finishFadeTime; meanwhile the bottom bar is hidden and input is blocked.
// While the scene is still fading in from a scene switch the first fade is
// left out for good (the scene fade already hides the change).
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace Presentation {

class ActionChangeBackground : public GameLogic::Action {
  PLATFORM_OBJECT(ActionChangeBackground, GameLogic::Action)

 public:
  std::string backgroundID;
  float startFadeTime = 0.7f;
  float finishFadeTime = 0.7f;

  const std::string& BackgroundID() const { return backgroundID; }
  void SetBackgroundID(std::string value) { backgroundID = std::move(value); }

  void Execute() override;

  // The scene-switch fade is still up: StartSceneController.IsFadeActive on
  // the UIManager's object (false without either).
  static bool IsSceneFadeActive();

 private:
  Platform::Routine ChangeRoutine();
};

}  // namespace Presentation
