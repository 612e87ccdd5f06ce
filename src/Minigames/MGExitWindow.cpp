/*
 * Offers two ways out of a puzzle scene: paying keys and then loading through SceneLoader::Load,
 * or going straight to the main menu. Both end in FadeAndLoad, and a paid skip gets there through
 * a delayed CloseScene.
 */
#include "Minigames/MGExitWindow.h"

#include "Economy/KeyDisplayPanelController.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "Presentation/TopManager.h"
#include "SceneFlow/SceneLoader.h"

namespace Minigames {

REGISTER_TYPE(MGExitWindow) {
  type.Field("skipCost", &MGExitWindow::skipCost)
      .Method("OnSkip", &MGExitWindow::OnSkip)
      .Method("OnExite", &MGExitWindow::OnExite)
      .Method("CloseScene", &MGExitWindow::CloseScene);
}

void MGExitWindow::OnSkip() {
  auto* keys = Presentation::TopManager::KeyDisplayPanelController();
  if (!keys) {
    // A puzzle scene shows no key counter: the keys are paid from the record,
    // and without enough of them the window says nothing more than its text.
    int& balance = Persistence::SaveManager::SaveData().keyCount;
    // balance is a reference into the save record, so the subtraction below is the payment itself.
    if (balance < skipCost) {
      Platform::Log::Info("MGExitWindow: {0} keys are needed to skip, {1} left", skipCost, balance);
      return;
    }
    balance -= skipCost;
    Invoke("CloseScene", closeDelay);
    return;
  }
  if (keys->GetCashBD() < skipCost) {
    // With too few keys, the key panel's own button is triggered in place of the skip.
    if (auto* button = keys->GetComponent<Platform::Button>()) button->onClick.Invoke();
    return;
  }
  keys->AddCash(-skipCost, true);
  keys->ShowFly(transform());
  Invoke("CloseScene", closeDelay);
}

void MGExitWindow::CloseScene() { FadeAndLoad(false); }

void MGExitWindow::OnExite() { FadeAndLoad(true); }

void MGExitWindow::FadeAndLoad(bool toMainMenu) {
  Close();
  // The callback copies only the flag and does not touch the window, which is already closed when
  // the fade runs it. Without a fade controller the load happens at once.
  auto load = [toMainMenu] {
    if (toMainMenu)
      SceneFlow::SceneLoader::LoadMainMenu();
    else
      SceneFlow::SceneLoader::Load();
  };
  if (auto* fade = Presentation::FadeManager::FadeController())
    fade->FadeShow(fadeTime, load);
  else
    load();
}

}  // namespace Minigames
