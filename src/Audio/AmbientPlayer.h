#pragma once
// The ambient sound of the current scene, on its own fader beside the music:
// a new clip cross-fades in, the same clip keeps playing undisturbed, none
// fades out. Ambient sound is not saved.
#include "Audio/SoundsFader.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"

namespace Audio {

class AmbientPlayer : public Platform::SingletonMono<AmbientPlayer> {
  PLATFORM_OBJECT(AmbientPlayer, Platform::SingletonMono<AmbientPlayer>)

 public:
  // Play(clip) unless that clip already plays.
  void SetAmbient(const Platform::AudioClip* clip);
  // A clip cross-fades in; null fades the current one out.
  void Play(const Platform::AudioClip* clip);
  void Stop();

  Platform::Ref<SoundsFader> soundsFader;

 protected:
  // Takes the fader on this object when none is set and routes its sources
  // to the ambient group unless the scene routed them.
  void Awake() override;
};

}  // namespace Audio
