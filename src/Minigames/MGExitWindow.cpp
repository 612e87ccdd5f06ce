#include "Minigames/MGExitWindow.h"

#include "Economy/KeyDisplayPanelController.h"
#include "Platform/Core/GameObject.h"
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
  if (!keys || keys->GetCashBD() < skipCost) {
    if (keys)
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
