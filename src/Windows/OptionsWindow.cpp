/*
 * Shows the options and writes each change back. Refresh reads the current settings into the
 * switches when the window is enabled; the switch handlers go the other way, reading the state a
 * switch has just taken and storing it in the mixer, the save record or the reading settings.
 * Cloud, review, credits and skip also close the window, and a language change reloads the scene.
 * A snapshot field reports the switches for automation.
 */
#include "Windows/OptionsWindow.h"

#include <cmath>

#include "Audio/AudioMixerSettings.h"
#include "Persistence/PlayCloudDataManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Messages/Messages.h"
#include "Presentation/ReadingComfort.h"
#include "SceneFlow/SceneLoader.h"
#include "Text/GameStrings.h"
#include "Windows/WindowManager.h"

namespace Windows {

REGISTER_TYPE(OptionsWindow) {
  type.Field("musicButton", &OptionsWindow::musicButton)
      .Field("soundButton", &OptionsWindow::soundButton)
      .Field("cloudButton", &OptionsWindow::cloudButton)
      .Field("changeLanguageButton", &OptionsWindow::changeLanguageButton)
      .Field("autoForwardButton", &OptionsWindow::autoForwardButton)
      .Field("textSizeButton", &OptionsWindow::textSizeButton)
      .Field("textSpeedText", &OptionsWindow::textSpeedText)
      .Method("OnMusicButtonPress", &OptionsWindow::OnMusicButtonPress)
      .Method("OnSoundButtonPress", &OptionsWindow::OnSoundButtonPress)
      .Method("OnCloudButtonPress", &OptionsWindow::OnCloudButtonPress)
      .Method("OnReviewButtonPress", &OptionsWindow::OnReviewButtonPress)
      .Method("OnChangeLanguage", &OptionsWindow::OnChangeLanguage)
      .Method("OnCreditsButtonPress", &OptionsWindow::OnCreditsButtonPress)
      .Method("OnTextSpeedPress", &OptionsWindow::OnTextSpeedPress)
      .Method("OnAutoForwardPress", &OptionsWindow::OnAutoForwardPress)
      .Method("OnTextSizePress", &OptionsWindow::OnTextSizePress)
      .Method("OnSkipPress", &OptionsWindow::OnSkipPress);
}

namespace {

using Presentation::ReadingComfort;

// The mixer's answer wins while there is one, and the record is the fallback. OnMusicButtonPress
// chooses its target the same way, so the switch reads back from where it wrote; sound follows the
// same rule.
bool MusicOn() {
  if (Audio::AudioMixerSettings* mixer = Audio::AudioMixerSettings::Instance()) return mixer->IsMusicOn();
  return Persistence::SaveManager::SaveData().isMusicOn;
}

bool SoundOn() {
  if (Audio::AudioMixerSettings* mixer = Audio::AudioMixerSettings::Instance()) return mixer->IsSoundOn();
  return Persistence::SaveManager::SaveData().isSoundOn;
}

// "OPTIONS_SPEED_INSTANT", or the preset's key.
std::string SpeedLabel() {
  const float speed = ReadingComfort::TextSpeed();
  // Zero or less has to be caught first, or instant would fall through to SLOW. The other tests
  // run from the top down, so each band ends where the one above begins: 60 is FAST, 45 is NORMAL
  // and 29 is SLOW.
  if (speed <= 0) return Text::GameStrings::GetString("OPTIONS_SPEED_INSTANT");
  if (speed >= 60) return Text::GameStrings::GetString("OPTIONS_SPEED_FAST");
  if (speed >= 30) return Text::GameStrings::GetString("OPTIONS_SPEED_NORMAL");
  return Text::GameStrings::GetString("OPTIONS_SPEED_SLOW");
}

OptionsWindow* Options() {
  WindowManager* manager = WindowManager::Instance();
  return manager ? manager->Get<OptionsWindow>() : nullptr;
}

[[maybe_unused]] const bool registered = [] {
  // The four switches as the window would show them now.
  Platform::Snapshot::RegisterField("options", [] {
    const Persistence::SaveData& record = Persistence::SaveManager::SaveData();
    // The field also works without an options window: "open" and "cloudShown" are then false, and
    // the other values still come from the mixer and the record.
    OptionsWindow* window = Options();
    Platform::Json out{{"open", window && window->IsOpened()},
                       {"music", MusicOn()},
                       {"sound", SoundOn()},
                       {"cloud", record.isCloudSaveOn},
                       {"cloudShown", window && window->cloudButton && window->cloudButton->gameObject()->activeSelf()},
                       {"russian", record.language == "ru"},
                       {"language", record.language}};
    return out;
  });
  return true;
}();

}  // namespace

// Refreshing at each enabling picks up settings that changed elsewhere while the window was off.
void OptionsWindow::OnEnable() {
  Window::OnEnable();
  Refresh();
}

// SetIsOn does not run onPress, so filling the switches here cannot set off the press handlers and
// write the settings back. Each widget is tested on its own, so a scene may leave out some of
// them.
void OptionsWindow::Refresh() {
  if (musicButton) musicButton->SetIsOn(MusicOn());
  if (soundButton) soundButton->SetIsOn(SoundOn());
  const std::string& language = Persistence::SaveManager::GetLanguage();
  Platform::Log::Info("OptionsWindow: the language is {0}", language);
  // Only "ru" counts as on; a record with another language shows the switch as off.
  if (changeLanguageButton) changeLanguageButton->SetIsOn(language == "ru");
  if (cloudButton) {
    const bool on = Persistence::SaveManager::SaveData().isCloudSaveOn;
    cloudButton->SetIsOn(on);
    // Once the cloud save is on there is nothing to switch here.
    cloudButton->gameObject()->SetActive(!on);
  }
  if (autoForwardButton) autoForwardButton->SetIsOn(ReadingComfort::AutoForward());
  if (textSizeButton) textSizeButton->SetIsOn(ReadingComfort::LargeText());
  if (textSpeedText) textSpeedText->SetText(SpeedLabel());
}

// The switch has flipped before this runs, so IsOn is already the new value and must not be
// inverted here.
void OptionsWindow::OnMusicButtonPress() {
  if (!musicButton) return;
  if (Audio::AudioMixerSettings* mixer = Audio::AudioMixerSettings::Instance())
    mixer->SetIsMusicOn(musicButton->IsOn());
  else
    Persistence::SaveManager::SaveData().isMusicOn = musicButton->IsOn();
}

void OptionsWindow::OnSoundButtonPress() {
  if (!soundButton) return;
  if (Audio::AudioMixerSettings* mixer = Audio::AudioMixerSettings::Instance())
    mixer->SetIsSoundOn(soundButton->IsOn());
  else
    Persistence::SaveManager::SaveData().isSoundOn = soundButton->IsOn();
}

// The flag goes into the record before the branch. Switching on signs in, with a callback that
// loads the main menu; switching off writes the save at once. The window closes in both cases,
// also when there is no cloud manager.
void OptionsWindow::OnCloudButtonPress() {
  if (!cloudButton) return;
  const bool on = cloudButton->IsOn();
  Persistence::SaveManager::SaveData().isCloudSaveOn = on;
  if (on) {
    if (Persistence::PlayCloudDataManager* cloud = Persistence::PlayCloudDataManager::Instance())
      cloud->Login([] { SceneFlow::SceneLoader::LoadMainMenu(); });
    else
      Platform::Log::Error("OptionsWindow: there is no cloud save manager to sign in with");
  } else {
    Persistence::SaveManager::Save();
  }
  Close();
}

void OptionsWindow::OnReviewButtonPress() {
  WindowManager* manager = WindowManager::Instance();
  Window* rate = manager ? manager->Get("RateWindow") : nullptr;
  if (rate)
    rate->Open();
  else
    Platform::Log::Error("OptionsWindow: the window manager has no RateWindow");
  Close();
}

void OptionsWindow::OnCreditsButtonPress() {
  WindowManager* manager = WindowManager::Instance();
  Window* credits = manager ? manager->Get("CreditsWindow") : nullptr;
  if (!credits) {
    Platform::Log::Error("OptionsWindow: the window manager has no CreditsWindow");
    // Returning before Close keeps the options open when there are no credits to show, whereas the
    // review button closes them even without a RateWindow.
    return;
  }
  // Closing the credits brings the options back.
  credits->SetParentWindow(this);
  credits->Open();
  Close();
}

// The order matters. The string loaders take no language argument, so the record gets the new
// language before they run, and the save is written before the reload so that the scene resumes
// from the current path.
void OptionsWindow::OnChangeLanguage() {
  if (!changeLanguageButton) return;
  Persistence::SaveManager::SaveData().language = changeLanguageButton->IsOn() ? "ru" : "en";
  Text::GameStrings::LoadBaseStrings();
  Text::GameStrings::LoadCharacterStrings();
  // The reloaded scene resumes the story where it is now: the running
  // steps write their path first (a character line does not store it when
  // it starts, so the stored path could be a line behind).
  Persistence::SaveManager::SaveGame();
  SceneFlow::SceneLoader::Reload();
  // DontRequireReceiver lets the message pass when no object it reaches handles it.
  Platform::Messages::Broadcast(*gameObject(), setStringFromKeyMessage, {},
                                Platform::SendMessageOptions::DontRequireReceiver);
}

// The speed has no switch that could show its own state, so ReadingComfort steps to the next
// preset and Refresh updates the label.
void OptionsWindow::OnTextSpeedPress() {
  ReadingComfort::NextTextSpeed();
  Refresh();
}

// No Refresh is needed, because the switch has already changed its own look; the text size works
// the same way.
void OptionsWindow::OnAutoForwardPress() {
  if (autoForwardButton) ReadingComfort::SetAutoForward(autoForwardButton->IsOn());
}

void OptionsWindow::OnTextSizePress() {
  if (textSizeButton) ReadingComfort::SetLargeText(textSizeButton->IsOn());
}

// This only turns skipping on; no handler of this window turns it off.
void OptionsWindow::OnSkipPress() {
  ReadingComfort::SetSkipping(true);
  Close();
}

}  // namespace Windows
