/*
 * Opens a scene by covering it with the scene fade and fading that out, then triggers the top
 * overlay to close; either part is skipped with a warning when its manager is missing.
 */
#include "SceneFlow/StartSceneController.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "Presentation/TopManager.h"

namespace SceneFlow {

REGISTER_TYPE(StartSceneController) {}

bool StartSceneController::IsFadeActive() const {
  // A missing fade counts as not active.
  Presentation::FadeController* fade = Presentation::FadeManager::FadeController();
  return fade && fade->gameObject()->activeSelf();
}

void StartSceneController::Start() {
  if (Presentation::FadeController* fade = Presentation::FadeManager::FadeController()) {
    // Full fade is set first, so that the fade-out starts from a covered screen.
    fade->SetFade(1);
    fade->FadeHide(fadeHideTime);
  } else {
    Platform::Log::Warning("StartSceneController on {0}: no scene fade (FadeManager); the scene opens without it",
                           gameObject()->Path());
  }
  if (Presentation::TopManager* top = Presentation::TopManager::Instance())
    top->SetTrigger(Presentation::TopManager::topCloseTrigger);
  else
    Platform::Log::Warning("StartSceneController on {0}: no top overlay (TopManager) to close", gameObject()->Path());
}

}  // namespace SceneFlow
