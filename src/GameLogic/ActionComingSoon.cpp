/*
 * Saves the game, then passes the text key to the installed presenter. Nothing here clears the
 * executing flag, so a parent that polls this step does not move on.
 */
#include "GameLogic/ActionComingSoon.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Singleton.h"

namespace GameLogic {

namespace {
struct ComingSoonPresenter {
  ActionComingSoon::Presenter presenter;
};
}  // namespace

REGISTER_TYPE(ActionComingSoon) {}

void ActionComingSoon::SetPresenter(Presenter presenter) {
  Platform::Singleton<ComingSoonPresenter>::Instance().presenter = std::move(presenter);
}

void ActionComingSoon::StartExecution() {
  Action::StartExecution();
  Persistence::SaveManager::SaveGame();
}

void ActionComingSoon::Execute() {
  StartExecution();
  // A copy: the presenter may replace itself.
  Presenter presenter = Platform::Singleton<ComingSoonPresenter>::Instance().presenter;
  if (!presenter) {
    Platform::Log::Error("ActionComingSoon at {0}: no information window to show {1}", gameObject()->Path(), textKey);
    // The step stays executing here too, so the story also holds when no window can be shown.
    return;
  }
  presenter(textKey);
}

}  // namespace GameLogic
