#include "SceneFlow/LoadScreen.h"

#include "SceneFlow/SceneLoader.h"

namespace SceneFlow {

REGISTER_TYPE(LoadScreen) { type.Method("OnFinish", &LoadScreen::OnFinish); }

void LoadScreen::Start() { Invoke("OnFinish", showTime); }

void LoadScreen::OnFinish() {
  // A tap in the frame the timer runs out must not load the menu twice.
  if (finished_) return;
  // Without a loader this only logs why; a later tap may still succeed.
  finished_ = SceneLoader::Instance() != nullptr;
  if (finished_) CancelInvoke("OnFinish");
  SceneLoader::LoadMainMenu();
}

void LoadScreen::OnPointerClick(Platform::PointerEventData&) { OnFinish(); }

}  // namespace SceneFlow
