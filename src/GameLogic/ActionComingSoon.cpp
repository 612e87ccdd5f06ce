#include "GameLogic/ActionComingSoon.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace GameLogic {

namespace {
struct ComingSoonPresenter : Platform::EngineService {
  ActionComingSoon::Presenter presenter;
};
}  // namespace

REGISTER_TYPE(ActionComingSoon) {}

void ActionComingSoon::SetPresenter(Presenter presenter) {
  Platform::Engine::Current().Service<ComingSoonPresenter>().presenter = std::move(presenter);
}

void ActionComingSoon::StartExecution() {
  Action::StartExecution();
  Persistence::SaveManager::SaveGame();
}

void ActionComingSoon::Execute() {
  StartExecution();
  // A copy: the presenter may replace itself.
  Presenter presenter = Platform::Engine::Current().Service<ComingSoonPresenter>().presenter;
  if (!presenter) {
    Platform::Log::Error("ActionComingSoon at {0}: no information window to show {1}", gameObject()->Path(), textKey);
    return;
  }
  presenter(textKey);
}

}  // namespace GameLogic
