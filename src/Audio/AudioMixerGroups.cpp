/*
 * Publishes the mixer group names as registered fields and checks them against the run's mixer on
 * waking. Code that creates or routes sources asks the instance for a name.
 */
#include "Audio/AudioMixerGroups.h"

#include <utility>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Audio {

REGISTER_TYPE(AudioMixerGroups) {
  type.Field("master", &AudioMixerGroups::master)
      .Field("music", &AudioMixerGroups::music)
      .Field("sound", &AudioMixerGroups::sound)
      .Field("normalSound", &AudioMixerGroups::normalSound)
      .Field("ambientSound", &AudioMixerGroups::ambientSound)
      .Field("cutsceneSound", &AudioMixerGroups::cutsceneSound)
      .Field("voice", &AudioMixerGroups::voice)
      .Field("comicsVoice", &AudioMixerGroups::comicsVoice);
}

void AudioMixerGroups::Awake() {
  // Pairs each registered field name with a pointer to its current value, so that a warning can
  // name the field to correct. A group added to the class needs a row here as well as in the
  // registration, or its name goes unchecked.
  const std::pair<const char*, const std::string*> groups[] = {{"master", &master},
                                                               {"music", &music},
                                                               {"sound", &sound},
                                                               {"normalSound", &normalSound},
                                                               {"ambientSound", &ambientSound},
                                                               {"cutsceneSound", &cutsceneSound},
                                                               {"voice", &voice},
                                                               {"comicsVoice", &comicsVoice}};
  Platform::AudioMixer& mixer = MainAudioMixer();
  // A wrong name only warns and is left as it is; the loop goes on, so one run reports every wrong
  // field.
  for (const auto& [field, name] : groups)
    if (!mixer.HasGroup(*name))
      Platform::Log::Warning(
          "AudioMixerGroups on {0}: field \"{1}\" names group \"{2}\", which the mixer does not have",
          gameObject()->Path(), field, *name);
}

}  // namespace Audio
