#pragma once
// The options: music, sound, cloud save and language switches, the rating
// window, the credits, and the reading settings (text speed, auto-forward,
// skipping read lines, text size).
//
// The language switch (on = Russian) reloads the string tables and the
// current scene, so every label, the line on screen included, shows the new
// language; the story resumes at the same line.
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"
#include "Windows/SwitchButton.h"
#include "Windows/Window.h"

namespace Windows {

class OptionsWindow : public Window {
  PLATFORM_OBJECT(OptionsWindow, Window)

 public:
  static constexpr const char* setStringFromKeyMessage = "SetStringFromKey";

  Platform::Ref<SwitchButton> musicButton;
  Platform::Ref<SwitchButton> soundButton;
  // May be absent in a scene; shown only while the cloud save is off.
  Platform::Ref<SwitchButton> cloudButton;
  Platform::Ref<SwitchButton> changeLanguageButton;
  // Reading settings; each may be absent.
  Platform::Ref<SwitchButton> autoForwardButton;
  Platform::Ref<SwitchButton> textSizeButton;  // on = large
  Platform::Ref<Platform::Text> textSpeedText;

  // Bound to the switches and buttons.
  void OnMusicButtonPress();
  void OnSoundButtonPress();
  void OnCloudButtonPress();
  void OnReviewButtonPress();
  void OnChangeLanguage();
  void OnCreditsButtonPress();
  void OnTextSpeedPress();
  void OnAutoForwardPress();
  void OnTextSizePress();
  // Starts skipping read lines and closes the options.
  void OnSkipPress();

  // The switches from the mixer and the record.
  void Refresh();

 protected:
  void OnEnable() override;
};

}  // namespace Windows
