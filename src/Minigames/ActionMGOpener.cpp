/*
 * Opens the mini-game window as one step of a story and holds that step until the window is
 * closed. Execute starts a routine that marks the action as started and saves, copies the settings
 * into the shared window, opens it and polls it once a frame. Both ways through the routine end in
 * CompleteExecution.
 */
#include "Minigames/ActionMGOpener.h"

#include "Minigames/MGWindow.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/UIManager.h"

namespace Minigames {

REGISTER_TYPE(ActionMGOpener) {
  type.Field("numberOfLevels", &ActionMGOpener::numberOfLevels)
      .Field("cointsWinCount", &ActionMGOpener::cointsWinCount)
      .Field("costSkip", &ActionMGOpener::costSkip)
      .Field("costRestart", &ActionMGOpener::costRestart)
      .Field("duration", &ActionMGOpener::duration)
      .Field("ID", &ActionMGOpener::ID)
      .Field("numberOfWins", &ActionMGOpener::numberOfWins)
      .Field("randomNextFrame", &ActionMGOpener::randomNextFrame)
      .Field("requiredKey", &ActionMGOpener::requiredKey)
      .Field("numberRequiredKey", &ActionMGOpener::numberRequiredKey);
}

void ActionMGOpener::Execute() { StartCoroutine(OpenRoutine()); }

// Saves after the base call, so the save is made with the action already started.
void ActionMGOpener::StartExecution() {
  Action::StartExecution();
  Persistence::SaveManager::SaveGame();
}

Platform::Routine ActionMGOpener::OpenRoutine() {
  StartExecution();
  MGWindow* window = Presentation::UIManager::MGWindow();
  if (!window) {
    Platform::Log::Error("ActionMGOpener {0}: the story scene has no MGWindow; mini-game {1} is passed over",
                         gameObject()->Path(), ID);
    // Completed without a game, so that a scene lacking the window does not stall here.
    CompleteExecution();
    co_return;
  }
  // All settings are handed over before Open, so the window never opens with those of an earlier
  // opener.
  window->SetID(ID);
  window->SetDuration(duration);
  window->CointsWinCount = cointsWinCount;
  window->CostSkip = costSkip;
  window->CostRestart = costRestart;
  window->NumberOfWins = numberOfWins;
  window->NumberOfLevels = numberOfLevels;
  window->RandomNextFrame = randomNextFrame;
  window->RequiredKey = requiredKey;
  window->NumberRequiredKey = numberRequiredKey;
  window->Open();
  // The window may be destroyed while the routine waits; the Ref then turns null and ends the
  // loop.
  Platform::Ref<MGWindow> held(window);
  while (held && held->IsOpened()) co_await Platform::NextFrame();
  // Reached however the window was closed; the outcome of the game is not looked at here.
  CompleteExecution();
}

}  // namespace Minigames
