/*
 * Plays a scene's ambient clip by handing it to a SoundsFader. Awake settles the fader and its
 * mixer group; after that SetAmbient filters out repeats and passes on to Play, which turns a null
 * clip into a stop. Without a fader the calls return quietly, as Awake has already logged the
 * error.
 */
#include "Audio/AmbientPlayer.h"

#include <string>

#include "Audio/AudioMixerGroups.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Audio {

namespace {
constexpr const char* kDefaultAmbientGroup = "AmbientSound";
}  // namespace

REGISTER_TYPE(AmbientPlayer) {
  type.Field("soundsFader", &AmbientPlayer::soundsFader).Method("Stop", &AmbientPlayer::Stop);
}

void AmbientPlayer::Awake() {
  if (!soundsFader) soundsFader = GetComponent<SoundsFader>();
  if (!soundsFader) {
    Platform::Log::Error("AmbientPlayer on {0} has no SoundsFader (field \"soundsFader\"); no ambient sound is played",
                         gameObject()->Path());
    return;
  }
  const AudioMixerGroups* groups = AudioMixerGroups::Instance();
  soundsFader->RouteUnroutedSources(groups ? groups->AmbientSound() : std::string(kDefaultAmbientGroup));
}

void AmbientPlayer::SetAmbient(const Platform::AudioClip* clip) {
  if (!soundsFader) return;
  // The IsPlaying test makes a clip asked for again after Stop start anew, even if the fader still
  // names it.
  if (!soundsFader->IsPlaying() || soundsFader->Сlip() != clip) Play(clip);
}

void AmbientPlayer::Play(const Platform::AudioClip* clip) {
  if (!soundsFader) return;
  if (clip)
    soundsFader->Play(clip);
  else
    soundsFader->Stop();
}

void AmbientPlayer::Stop() {
  if (soundsFader) soundsFader->Stop();
}

}  // namespace Audio
