/*
 * Turns the music and sound switches and levels into decibel values on the mixer. Awake and the
 * setters first update the members, then call a Write method, which derives the mixer value from
 * switch and level together.
 */
#include "Audio/AudioMixerSettings.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"

namespace Audio {

REGISTER_TYPE(AudioMixerSettings) {
  type.Field("master", &AudioMixerSettings::master)
      .Field("music", &AudioMixerSettings::music)
      .Field("sound", &AudioMixerSettings::sound)
      .Field("normalSound", &AudioMixerSettings::normalSound)
      .Field("ambientSound", &AudioMixerSettings::ambientSound)
      .Field("cutsceneSound", &AudioMixerSettings::cutsceneSound);
}

float AudioMixerSettings::RecalcVolume(double x) {
  double y = 53.0 * (1.0 - (1.0 - x) * (1.0 - x)) - 40.0;
  return y > -33.0 ? static_cast<float>(y) : silenceDb;
}

void AudioMixerSettings::Awake() {
  // The switches come from the record; the levels always start at half.
  const Persistence::SaveData& record = Persistence::SaveManager::SaveData();
  isMusicOn = record.isMusicOn;
  isSoundOn = record.isSoundOn;
  musicVolume = 0.5f;
  soundVolume = 0.5f;
  WriteMusicLevel();
  WriteSoundLevel();
}

void AudioMixerSettings::SetIsMusicOn(bool value) {
  isMusicOn = value;
  Persistence::SaveManager::SaveData().isMusicOn = value;
  WriteMusicLevel();
}

void AudioMixerSettings::SetMusicVolume(float value) {
  musicVolume = value;
  WriteMusicLevel();
}

void AudioMixerSettings::SetIsSoundOn(bool value) {
  isSoundOn = value;
  Persistence::SaveManager::SaveData().isSoundOn = value;
  WriteSoundLevel();
}

void AudioMixerSettings::SetSoundVolume(float value) {
  soundVolume = value;
  WriteSoundLevel();
}

void AudioMixerSettings::WriteMusicLevel() {
  // Switching off leaves musicVolume untouched, so switching on again brings back the former
  // level.
  MainAudioMixer().SetFloat(musicVolumeParameter, isMusicOn ? RecalcVolume(musicVolume) : silenceDb);
}

void AudioMixerSettings::WriteSoundLevel() {
  MainAudioMixer().SetFloat(soundVolumeParameter, isSoundOn ? RecalcVolume(soundVolume) : silenceDb);
}

}  // namespace Audio
