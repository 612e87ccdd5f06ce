#pragma once
// The music and sound switches and levels, written to the run's mixer as the
// exposed parameters "MusicVolume" and "SoundVolume" through a fixed level
// curve. The switches belong to the save record (memory only; the record is
// stored by the next save); the levels are not saved and start at 0.5.
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/SingletonMono.h"

namespace Audio {

class AudioMixerSettings : public Platform::SingletonMono<AudioMixerSettings> {
  PLATFORM_OBJECT(AudioMixerSettings, Platform::SingletonMono<AudioMixerSettings>)

 public:
  static constexpr const char* musicVolumeParameter = "MusicVolume";
  static constexpr const char* soundVolumeParameter = "SoundVolume";
  static constexpr float silenceDb = -80;

  bool IsMusicOn() const { return isMusicOn; }
  void SetIsMusicOn(bool value);
  float MusicVolume() const { return musicVolume; }
  void SetMusicVolume(float value);
  bool IsSoundOn() const { return isSoundOn; }
  void SetIsSoundOn(bool value);
  float SoundVolume() const { return soundVolume; }
  void SetSoundVolume(float value);

  // Level 0..1 to decibels: 53 x (1 - (1 - x)^2) - 40, or silence (-80) at
  // -33 dB and below. 0 -> -80, 0.5 -> -0.25, 1 -> 13.
  static float RecalcVolume(double x);

  Platform::AudioMixer& MainAudioMixer() const { return Platform::AudioMixer::Get(); }

  // Group names, set in the scene (see AudioMixerGroups for the defaults).
  std::string master = "Master";
  std::string music = "Music";
  std::string sound = "Sound";
  std::string normalSound = "NormalSound";
  std::string ambientSound = "AmbientSound";
  std::string cutsceneSound = "CutsceneSound";

 protected:
  void Awake() override;

 private:
  void WriteMusicLevel();
  void WriteSoundLevel();

  bool isMusicOn = true;
  float musicVolume = 0.5f;
  bool isSoundOn = true;
  float soundVolume = 0.5f;
};

}  // namespace Audio
