/*
 * Runs a scene that holds one mini-game: it waits a frame, executes the opener, polls it each
 * frame until it has finished, then fades out and loads through SceneLoader.
 */
#include "Minigames/MGSceneController.h"

#include "Minigames/ActionMGOpener.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "SceneFlow/SceneLoader.h"

namespace Minigames {

REGISTER_TYPE(MGSceneController) {
  type.Field("opener", &MGSceneController::opener).Field("fadeTime", &MGSceneController::fadeTime);
}

void MGSceneController::Start() {
  if (!opener) {
    Platform::Log::Error("MGSceneController {0}: no opener; the scene has no mini-game to start", gameObject()->Path());
    return;
  }
  StartCoroutine(Run());
}

Platform::Routine MGSceneController::Run() {
  // The persistent scene (sounds, the scene loader) loads at the end of the
  // first frame.
  co_await Platform::NextFrame();
  // The opener is tested again after every wait, since it may have gone in the meantime; if it
  // goes while executing, the scene still returns.
  if (!opener) co_return;
  opener->Execute();
  while (opener && opener->IsExecuting()) co_await Platform::NextFrame();
  auto back = [] { SceneFlow::SceneLoader::Load(); };
  if (auto* fade = Presentation::FadeManager::FadeController())
    fade->FadeShow(fadeTime, back);
  else
    back();
}

}  // namespace Minigames
