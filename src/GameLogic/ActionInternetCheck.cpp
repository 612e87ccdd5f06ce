#include "GameLogic/ActionInternetCheck.h"

#include <memory>
#include <optional>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "SceneFlow/InternetConnection.h"
#include "Windows/InformWindow.h"
#include "Windows/WindowManager.h"

namespace GameLogic {

REGISTER_TYPE(ActionInternetCheck) {
  type.Field("isCreateNotConnectedScreen", &ActionInternetCheck::isCreateNotConnectedScreen);
}

void ActionInternetCheck::Execute() { StartCoroutine(CheckRoutine()); }

Platform::Routine ActionInternetCheck::CheckRoutine() {
  StartExecution();
  // A run started in the story scene loads the persistent scene at the end
  // of its first frame, after the story's first step has begun.
  if (!SceneFlow::InternetConnection::Instance()) co_await Platform::NextFrame();
  if (!SceneFlow::InternetConnection::Instance()) {
    Platform::Log::Error(
        "ActionInternetCheck at {0}: there is no InternetConnection in the loaded scenes; the story goes on",
        gameObject()->Path());
    CompleteExecution();
    co_return;
  }
  // Shared with the callbacks, which may outlive this routine.
  auto connected = std::make_shared<std::optional<bool>>();
  SceneFlow::InternetConnection::CheckInternetConnected(
      [connected] { *connected = true; }, [connected] { *connected = false; }, isCreateNotConnectedScreen);
  // Made outside the co_await: g++ 12 destroys temporaries of a co_await
  // expression twice when they own something (here the shared flag).
  auto ended = Platform::WaitUntil([connected] { return connected->has_value(); });
  co_await ended;
  if (!**connected && isCreateNotConnectedScreen) {
    // The notice opened right after the check ended; a destroyed window counts as closed.
    Windows::WindowManager* manager = Windows::WindowManager::Instance();
    Platform::Ref<Windows::InformWindow> notice = manager ? manager->Get<Windows::InformWindow>() : nullptr;
    while (notice && notice->IsOpened()) co_await Platform::NextFrame();
  }
  CompleteExecution();
}

}  // namespace GameLogic
