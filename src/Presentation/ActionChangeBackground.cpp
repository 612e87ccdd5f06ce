/*
 * Runs the background swap as one coroutine: hide the bar, take the input block, darken, swap,
 * clear, release, complete. The UI objects are looked up when needed, and a missing one loses just
 * its own effect, so the step still reaches CompleteExecution.
 */
#include "Presentation/ActionChangeBackground.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/BackgroundsManeger.h"
#include "Presentation/ButtomController.h"
#include "Presentation/FadeController.h"
#include "Presentation/InputBlock.h"
#include "Presentation/UIManager.h"
#include "SceneFlow/StartSceneController.h"

namespace Presentation {

REGISTER_TYPE(ActionChangeBackground) {
  type.Field("backgroundID", &ActionChangeBackground::backgroundID)
      .Field("startFadeTime", &ActionChangeBackground::startFadeTime)
      .Field("finishFadeTime", &ActionChangeBackground::finishFadeTime);
}

bool ActionChangeBackground::IsSceneFadeActive() {
  UIManager* ui = UIManager::Instance();
  auto* start = ui ? ui->GetComponent<SceneFlow::StartSceneController>() : nullptr;
  return start && start->IsFadeActive();
}

void ActionChangeBackground::Execute() { StartCoroutine(ChangeRoutine()); }

Platform::Routine ActionChangeBackground::ChangeRoutine() {
  StartExecution();
  co_await Platform::NextFrame();

  if (ButtomController* bar = UIManager::Buttom()) bar->Hide();
  InputBlock block;
  block.Take();

  FadeController* storyFade = UIManager::Fade();
  if (!storyFade)
    Platform::Log::Error(
        "ActionChangeBackground on {0}: there is no story fade (UIManager.Fade); the background changes without it",
        gameObject()->Path());
  if (IsSceneFadeActive()) {
    startFadeTime = 0;
  } else if (startFadeTime > 0) {
    if (storyFade) storyFade->LiteFadeShow(0, 1, startFadeTime);
    // The routine does not wait on the fade itself; this wait of equal length keeps the swap from
    // being seen before the screen is dark. With both times at 0.7 the step takes 1.4 s plus one
    // frame.
    co_await Platform::WaitForSeconds(startFadeTime);
  }

  if (BackgroundsManeger* backgrounds = UIManager::BackgroundsManeger())
    backgrounds->SetBackground(backgroundID);
  else
    Platform::Log::Error("ActionChangeBackground on {0}: there is no background switcher to show {1}",
                         gameObject()->Path(), backgroundID);

  if (finishFadeTime > 0) {
    // Looked up afresh, because storyFade was fetched before a wait.
    if (FadeController* fade = UIManager::Fade()) fade->LiteFadeShow(1, 0, finishFadeTime);
    co_await Platform::WaitForSeconds(finishFadeTime);
  }

  // Input is given back before completion, so whatever completion starts does not begin under this
  // step's block.
  block.Release();
  CompleteExecution();
}

}  // namespace Presentation
