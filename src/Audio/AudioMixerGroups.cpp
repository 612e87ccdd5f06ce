#include "Audio/AudioMixerGroups.h"

#include <utility>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Audio {

namespace {
struct GroupsSlot : Platform::EngineService {
  Platform::Ref<AudioMixerGroups> instance;
};
GroupsSlot& Slot() { return Platform::Engine::Current().Service<GroupsSlot>(); }
}  // namespace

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

AudioMixerGroups* AudioMixerGroups::Instance() {
  GroupsSlot& slot = Slot();
  if (!slot.instance) slot.instance = Platform::FindObjectOfType<AudioMixerGroups>();
  return slot.instance.get();
}

void AudioMixerGroups::Awake() {
  const std::pair<const char*, const std::string*> groups[] = {
      {"master", &master},         {"music", &music},
      {"sound", &sound},           {"normalSound", &normalSound},
      {"ambientSound", &ambientSound}, {"cutsceneSound", &cutsceneSound},
      {"voice", &voice},           {"comicsVoice", &comicsVoice}};
  Platform::AudioMixer& mixer = MainAudioMixer();
  for (const auto& [field, name] : groups)
    if (!mixer.HasGroup(*name))
      Platform::Log::Warning("AudioMixerGroups on {0}: field \"{1}\" names group \"{2}\", which the mixer does not have",
                             gameObject()->Path(), field, *name);
}

void AudioMixerGroups::OnDestroy() {
  GroupsSlot& slot = Slot();
  if (slot.instance == this) slot.instance = nullptr;
}

}  // namespace Audio
