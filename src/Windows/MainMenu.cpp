/*
 * Runs the main menu from its start to the loading of the story scene. Start takes one of two
 * paths: the first menu plays its intro and delays the cloud step through Invoke, a later one
 * fades in and checks directly. The cloud calls are handed ReloadMenu as their callback, which
 * loads the menu scene anew. The fade controller is fetched in Start and used again by LoadScene,
 * and both work without one.
 */
#include "Windows/MainMenu.h"

#include "Persistence/PlayCloudDataManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/AnalyticsService.h"
#include "Presentation/FadeManager.h"
#include "Presentation/TopManager.h"
#include "SceneFlow/ApplicationVersion.h"
#include "SceneFlow/SceneLoader.h"
#include "Text/GameStrings.h"
#include "Windows/WindowManager.h"

namespace Windows {

using Persistence::PlayCloudDataManager;
using Persistence::SaveManager;

REGISTER_TYPE(MainMenu) {
  type.Field("animator", &MainMenu::animator)
      .Field("BgAmator", &MainMenu::BgAmator)
      .Field("versionText", &MainMenu::versionText)
      .Field("onPlay", &MainMenu::onPlay)
      .Method("CheckAuthenticatedSaveVerification", &MainMenu::CheckAuthenticatedSaveVerification)
      .Method("OnClickButtonPlay", &MainMenu::OnClickButtonPlay)
      .Method("LoadScene", &MainMenu::LoadScene)
      .Method("ResetProgress", &MainMenu::ResetProgress)
      .Method("Login", &MainMenu::Login)
      .Method("OnClickButtonSetting", &MainMenu::OnClickButtonSetting);
}

void MainMenu::Start() {
  fade = Presentation::FadeManager::FadeController();
  if (Presentation::TopManager* top = Presentation::TopManager::Instance())
    top->SetTrigger(Presentation::TopManager::hideTrigger);
  if (versionText) versionText->SetText(SceneFlow::ApplicationVersion::Text());
  Platform::AnalyticsService::Get().GameStart();

  SceneFlow::SceneLoader* loader = SceneFlow::SceneLoader::Instance();
  if (loader && loader->IsFirstStartMainMenu()) {
    if (fade) fade->Hide();
    if (animator) animator->SetTrigger(firstStartTrigger);
    if (BgAmator) BgAmator->SetTrigger(firstStartTrigger);
    // Cleared here so that the next menu takes the fading path below.
    loader->SetIsFirstStartMainMenu(false);
    // Both methods are named as text, so renaming either has to change the string here too. With
    // the cloud save off the choice is Login, which switches it on.
    Invoke(SaveManager::SaveData().isCloudSaveOn ? "CheckAuthenticatedSaveVerification" : "Login",
           firstStartCheckDelay);
    return;
  }
  if (fade) {
    fade->SetFade(1);
    fade->FadeHide(returnFadeTime);
  }
  CheckAuthenticatedSaveVerification();
}

// Static, so it cannot use the `fade` member and asks FadeManager itself. As a callback it also
// does not depend on the menu that started the request.
void MainMenu::ReloadMenu() {
  if (Presentation::FadeController* screen = Presentation::FadeManager::FadeController())
    screen->FadeShow(playFadeTime, [] { SceneFlow::SceneLoader::LoadMainMenu(); });
  else
    SceneFlow::SceneLoader::LoadMainMenu();
}

// Leaves at once with the cloud save off or no manager. A signed-in session that is already
// verified is not checked again.
void MainMenu::CheckAuthenticatedSaveVerification() {
  if (!SaveManager::SaveData().isCloudSaveOn) return;
  PlayCloudDataManager* cloud = PlayCloudDataManager::Instance();
  if (!cloud) return;
  if (cloud->isAuthenticated()) {
    if (cloud->isSaveVerification()) return;
    cloud->CheckFromCloud(&MainMenu::ReloadMenu);
  } else {
    cloud->Login(&MainMenu::ReloadMenu);
  }
}

// The flag is set before the manager is looked up, so it stays on when there is none.
void MainMenu::Login() {
  SaveManager::SaveData().isCloudSaveOn = true;
  PlayCloudDataManager* cloud = PlayCloudDataManager::Instance();
  if (cloud && !cloud->isAuthenticated()) cloud->Login(&MainMenu::ReloadMenu);
}

void MainMenu::OnClickButtonPlay(float time) {
  onPlay.Invoke();
  if (time > 0)
    Invoke("LoadScene", time);
  else
    LoadScene();
}

void MainMenu::LoadScene() {
  auto load = [] { SceneFlow::SceneLoader::LoadCurrent(); };
  if (fade)
    fade->FadeShow(playFadeTime, load);
  else
    load();
  Text::GameStrings::LoadCharacterStrings();
}

void MainMenu::ResetProgress() { SaveManager::RemoveSaveGame(); }

void MainMenu::OnClickButtonSetting() {
  // The options window is part of the story scene's windows; a menu without
  // one says so instead of failing silently.
  WindowManager* windows = WindowManager::Instance();
  if (Window* options = windows ? windows->Get("OptionsWindow") : nullptr)
    options->Open();
  else
    Platform::Log::Warning("MainMenu: there is no OptionsWindow in this scene");
}

}  // namespace Windows
