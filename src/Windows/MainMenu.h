#pragma once
// The main menu scene's controller. Before its first frame it hides the top
// overlay, shows the version and sends the game-start event; the first menu
// of a process plays "first_start" and, a second later, signs in to the game
// services and checks the cloud copy (switching the cloud save on at the
// very first start); later menus fade in and check at once. Play fades out,
// loads the current character's strings and the remembered scene.
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Messages/EventList.h"
#include "Platform/UI/Text.h"
#include "Presentation/FadeController.h"

namespace Windows {

class MainMenu : public Platform::Behaviour {
  PLATFORM_OBJECT(MainMenu, Platform::Behaviour)

 public:
  static constexpr const char* firstStartTrigger = "first_start";
  static constexpr float firstStartCheckDelay = 1.0f;
  static constexpr float returnFadeTime = 1.5f;
  static constexpr float playFadeTime = 0.5f;

  Platform::Ref<Platform::Animator> animator;
  // The background's animator.
  Platform::Ref<Platform::Animator> BgAmator;
  Platform::Ref<Platform::Text> versionText;
  // Runs when play is pressed (the scene stops its ambience there).
  Platform::EventList onPlay;

  void CheckAuthenticatedSaveVerification();
  // Plays after `time` seconds (scaled), or at once.
  void OnClickButtonPlay(float time);
  void LoadScene();
  void ResetProgress();
  void OnClickButtonSetting();
  // Called by name at the first start: switches the cloud save on and signs in.
  void Login();

 protected:
  void Start() override;

 private:
  // Runs when a cloud record was adopted: the menu again, showing it.
  static void ReloadMenu();

  Platform::Ref<Presentation::FadeController> fade;
};

}  // namespace Windows
