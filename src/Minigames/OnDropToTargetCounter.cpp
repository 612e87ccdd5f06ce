/*
 * Counts down with each drop and, at zero, runs the event list and schedules the exit, which loads
 * the next scene behind a fade when a fade controller exists and directly otherwise.
 */
#include "Minigames/OnDropToTargetCounter.h"

#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "SceneFlow/SceneLoader.h"

namespace Minigames {

REGISTER_TYPE(OnDropToTargetCounter) {
  type.Field("OnFullCunter", &OnDropToTargetCounter::OnFullCunter)
      .Field("dragObjectCount", &OnDropToTargetCounter::dragObjectCount)
      .Method("AddDragObject", &OnDropToTargetCounter::AddDragObject)
      .Method("OnDropToTarget", &OnDropToTargetCounter::OnDropToTarget)
      .Method("OnExitScene", &OnDropToTargetCounter::OnExitScene);
}

void OnDropToTargetCounter::AddDragObject() { ++dragObjectCount; }

void OnDropToTargetCounter::OnDropToTarget() {
  // With three pictures the count goes 2, 1, 0, and only the third drop gets past the test.
  --dragObjectCount;
  if (dragObjectCount > 0) return;
  OnFullCunter.Invoke();
  // The method is named by a string, so renaming OnExitScene means changing it here and in the
  // registration too.
  Invoke("OnExitScene", exitDelay);
}

void OnDropToTargetCounter::OnExitScene() {
  // One way out: a second call while the fade runs would load twice.
  if (exiting_) return;
  exiting_ = true;
  if (auto* fade = Presentation::FadeManager::FadeController())
    fade->FadeShow(fadeTime, [] { SceneFlow::SceneLoader::Load(); });
  else
    SceneFlow::SceneLoader::Load();
}

}  // namespace Minigames
