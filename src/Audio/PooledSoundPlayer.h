#pragma once
// A pooled audio source: plays a clip (fading in), stops (fading out) and
// goes back to its pool. While it plays, its object carries the clip's name;
// back in the pool it is called "PooledSoundPlayer" again.
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tween/TweenHandle.h"
#include "Pools/PooledResource.h"

namespace Audio {

class PooledSoundPlayer : public Pools::PooledResource {
  PLATFORM_OBJECT(PooledSoundPlayer, Pools::PooledResource)

 public:
  static constexpr const char* kIdleName = "PooledSoundPlayer";

  Platform::Ref<Platform::AudioSource> audioSource;

  // Starts the clip; with a duration above 0 from volume 0 up to 1 over it.
  virtual void Play(std::shared_ptr<const Platform::AudioClip> clip, float volumeUpDDuration);
  virtual bool IsPlaying() const;
  // With a duration above 0 fades to 0 over it and then (if asked) goes back
  // to the pool; with 0 goes back at once (if asked), the source stopped.
  virtual void Stop(float volumeDownDDuration, bool returnToPool);
  // Stops the source, clears its clip, takes the idle name and goes back.
  void ReturnToPool() override;

  void Awake() override;

 private:
  Platform::AudioSource* Source();

  Platform::TweenHandle fade_;
};

}  // namespace Audio
