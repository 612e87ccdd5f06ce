#pragma once
// Names of the mixer groups that sources play through, so that code which
// creates sources routes them the same way the scenes do (effects made by
// the game itself go to NormalSound).
#include <string>

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/SingletonMono.h"

namespace Audio {

class AudioMixerGroups : public Platform::SingletonMono<AudioMixerGroups> {
  PLATFORM_OBJECT(AudioMixerGroups, Platform::SingletonMono<AudioMixerGroups>)

 public:
  Platform::AudioMixer& MainAudioMixer() const { return Platform::AudioMixer::Get(); }
  const std::string& Master() const { return master; }
  const std::string& Music() const { return music; }
  const std::string& Sound() const { return sound; }
  const std::string& NormalSound() const { return normalSound; }
  const std::string& AmbientSound() const { return ambientSound; }
  const std::string& CutsceneSound() const { return cutsceneSound; }
  const std::string& Voice() const { return voice; }
  const std::string& ComicsVoice() const { return comicsVoice; }

  std::string master = "Master";
  std::string music = "Music";
  std::string sound = "Sound";
  std::string normalSound = "NormalSound";
  std::string ambientSound = "AmbientSound";
  std::string cutsceneSound = "CutsceneSound";
  std::string voice = "Voice";
  std::string comicsVoice = "ComicsVoice";

 protected:
  // Reports group names that the mixer layout does not have: sources naming
  // them would play straight under Master, past the sound switch.
  void Awake() override;
};

}  // namespace Audio
