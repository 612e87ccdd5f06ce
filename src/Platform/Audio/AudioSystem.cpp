#include "Platform/Audio/AudioSystem.h"

#include "Platform/Audio/AudioSource.h"

namespace Platform {

AudioSystem::AudioSystem() : engine_(&Engine::Current()) {
  phase_ = engine_->SubscribePhase(FramePhase::WorkerResults, [this] { Advance(); });
}

void AudioSystem::Track(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::Advance() {
  const float delta = engine_->TimeData().deltaTime;
  timeStopped_ = !(delta > 0);
  // Advancing runs no game code, so the list cannot change under us.
  std::erase_if(sources_, [delta](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.get();
    if (!source) return true;
    if (source->AdvanceBy(delta)) return false;
    source->tracked_ = false;
    return true;
  });
}

}  // namespace Platform
