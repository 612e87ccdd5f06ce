#pragma once
// Cross-fades between two audio sources: a new clip starts on the current
// source while the one that played before fades out on the other. The fades
// move once per frame with the scaled frame time, and the component turns its
// own per-frame update off (enabled = false) once nothing fades.
//
// Roles: `audioSource` plays the current clip; `silentAudioSource` is the
// other one, fading out or idle. They start as audioSource1 / audioSource2
// and swap on every stop of a playing clip.
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"

namespace Audio {

class SoundsFader : public Platform::Behaviour {
  PLATFORM_OBJECT(SoundsFader, Platform::Behaviour)

 public:
  // Starts `clip` on the current source (after Stop() has handed a playing
  // clip to the other source to fade out). It fades in only when something
  // is fading out; otherwise it plays at the source's volume.
  void Play(const Platform::AudioClip* clip);
  // The current clip starts to fade out; nothing new starts.
  void Stop();

  // A clip has been started and not stopped.
  bool IsPlaying() const { return isPlaying_; }
  bool IsAudioSourcePlaying() const;
  Platform::AudioSource* CurrentAudioSource() const;
  Platform::AudioSource* SilentAudioSource() const;
  // The current source's clip (null when it has none).
  const Platform::AudioClip* Сlip() const;
  const Platform::AudioClip* Clip() const { return Сlip(); }

  // Settles the two roles on first use (sources not set in the scene are
  // the first two on this object). False, reported once, while either
  // source is missing.
  bool HasSources();
  // Sends both sources to the mixer group `group`, unless the scene gave
  // them one.
  void RouteUnroutedSources(const std::string& group);

  Platform::Ref<Platform::AudioSource> audioSource1;
  Platform::Ref<Platform::AudioSource> audioSource2;
  float fadeInTime = 2;
  float fadeOutTime = 1;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Platform::Ref<Platform::AudioSource> audioSource;
  Platform::Ref<Platform::AudioSource> silentAudioSource;
  bool rolesSet_ = false;
  bool isPlaying_ = false;
  bool reportedMissing_ = false;
};

}  // namespace Audio
