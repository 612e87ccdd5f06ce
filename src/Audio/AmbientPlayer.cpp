#include "Audio/AmbientPlayer.h"

#include <string>

#include "Audio/AudioMixerGroups.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Audio {

namespace {
struct AmbientPlayerSlot : Platform::EngineService {
  Platform::Ref<AmbientPlayer> instance;
};

constexpr const char* kDefaultAmbientGroup = "AmbientSound";
}  // namespace

REGISTER_TYPE(AmbientPlayer) {
  type.Field("soundsFader", &AmbientPlayer::soundsFader).Method("Stop", &AmbientPlayer::Stop);
}

AmbientPlayer* AmbientPlayer::Instance() {
  AmbientPlayerSlot& slot = Platform::Engine::Current().Service<AmbientPlayerSlot>();
  if (!slot.instance) slot.instance = Platform::FindObjectOfType<AmbientPlayer>();
  return slot.instance.get();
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

void AmbientPlayer::OnDestroy() {
  if (auto* slot = Platform::Engine::Current().FindService<AmbientPlayerSlot>(); slot && slot->instance == this)
    slot->instance = nullptr;
}

void AmbientPlayer::SetAmbient(const Platform::AudioClip* clip) {
  if (!soundsFader) return;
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
