/*
 * Turns an effect's name into a one-shot on a single audio source. The static Play forwards to the
 * current instance, the overload taking a name searches the clip list, and the one taking a clip
 * does the playing. A missing player, clip or source drops the effect and is logged once instead
 * of on each request, and the caller is not told.
 */
#include "Audio/SFXPlayer.h"

#include "Audio/AudioMixerGroups.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Singleton.h"

namespace Audio {

namespace {
// Whether this run has said that it has no effect player.
struct MissingPlayerReport {
  bool reported = false;
};

constexpr const char* kDefaultEffectsGroup = "NormalSound";
}  // namespace

REGISTER_TYPE(SFXPlayer) {
  // The cast picks the overload with one argument, which plays at volume 1; the bare name of an
  // overloaded method would be ambiguous here.
  type.Field("audioSource", &SFXPlayer::audioSource)
      .Field("audioClips", &SFXPlayer::audioClips)
      .Method("PlayOneShot", static_cast<void (SFXPlayer::*)(const std::string&)>(&SFXPlayer::PlayOneShot));
}

void SFXPlayer::Play(std::string_view clipName, float volumeScale) {
  if (SFXPlayer* player = Instance()) {
    player->PlayOneShot(clipName, volumeScale);
    return;
  }
  // The flag lives outside SFXPlayer objects, since this path runs just when there is none to hold
  // it.
  auto& report = Platform::Singleton<MissingPlayerReport>::Instance();
  if (!report.reported) {
    report.reported = true;
    Platform::Log::Warning("SFXPlayer: no effect player in the loaded scenes; \"{0}\" and later effects are not played",
                           clipName);
  }
}

void SFXPlayer::Awake() {
  if (!audioSource) audioSource = GetComponent<Platform::AudioSource>();
  // An empty group name marks a source that the scene has not routed; a group set there is kept.
  // The constant stands in when there is no AudioMixerGroups instance to ask.
  if (Platform::AudioSource* source = audioSource.get(); source && source->outputAudioMixerGroup().empty()) {
    const AudioMixerGroups* groups = AudioMixerGroups::Instance();
    source->SetOutputAudioMixerGroup(groups ? groups->NormalSound() : std::string(kDefaultEffectsGroup));
  }
}

const Platform::AudioClip* SFXPlayer::FindClip(std::string_view clipName) const {
  // Linear search in list order. Empty entries are skipped, so one missing clip does not affect
  // the others.
  for (const auto& clip : audioClips)
    if (clip && clip->name() == clipName) return clip.get();
  return nullptr;
}

void SFXPlayer::PlayOneShot(std::string_view clipName, float volumeScale) {
  const Platform::AudioClip* clip = FindClip(clipName);
  if (!clip) {
    // Once per name: the counters ask for "clock" every frame.
    if (reportedNames_.emplace(clipName).second)
      Platform::Log::Warning("SFXPlayer on {0} has no clip named \"{1}\"; the effect is not played",
                             gameObject()->Path(), clipName);
    return;
  }
  PlayOneShot(clip, volumeScale);
}

void SFXPlayer::PlayOneShot(const Platform::AudioClip* clip, float volumeScale) {
  // Checked before the source, so a null clip does not use up the one report about a missing
  // source.
  if (!clip) return;
  Platform::AudioSource* source = audioSource.get();
  if (!source) {
    if (!reportedSource_) {
      reportedSource_ = true;
      Platform::Log::Error("SFXPlayer on {0} has no audio source (field \"audioSource\"); effects are not played",
                           gameObject()->Path());
    }
    return;
  }
  source->PlayOneShot(clip, volumeScale);
}

}  // namespace Audio
