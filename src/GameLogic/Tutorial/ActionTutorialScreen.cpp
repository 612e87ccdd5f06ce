/*
 * Puts the screen up and ties the step's completion to the screen's onDestroy callback, or
 * completes at once when no screen was made.
 */
#include "GameLogic/Tutorial/ActionTutorialScreen.h"

#include "GameLogic/Tutorial/ScreenManager.h"

namespace GameLogic {

REGISTER_TYPE(ActionTutorialScreen) { type.Field("screenName", &ActionTutorialScreen::screenName); }

void ActionTutorialScreen::Execute() {
  StartExecution();
  ScreenBase* screen = ScreenManager::Create(screenName);
  if (!screen) {
    CompleteExecution();
    return;
  }
  // The screen may outlive the step, so the callback tests this Ref before using it.
  Platform::Ref<ActionTutorialScreen> self(this);
  screen->onDestroy = [self] {
    if (ActionTutorialScreen* step = self.get()) step->CompleteExecution();
  };
}

}  // namespace GameLogic
