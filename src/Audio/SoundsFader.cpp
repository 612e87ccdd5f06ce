/*
 * Cross-fades clips by swapping the roles of two audio sources. Play calls Stop, which moves a
 * playing clip to the silent role, and then starts the new clip on the source that has become
 * current. Update shifts both volumes frame by frame and disables the component when nothing is
 * left to move, so Play and Stop have to enable it again. isPlaying_ records what was requested,
 * not what is heard: it stays true when a clip ends by itself.
 */
#include "Audio/SoundsFader.h"

#include <utility>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Time/Time.h"

namespace Audio {

REGISTER_TYPE(SoundsFader) {
  type.Field("audioSource1", &SoundsFader::audioSource1)
      .Field("audioSource2", &SoundsFader::audioSource2)
      .Field("fadeInTime", &SoundsFader::fadeInTime)
      .Field("fadeOutTime", &SoundsFader::fadeOutTime)
      .Method("Stop", &SoundsFader::Stop);
}

void SoundsFader::Awake() { HasSources(); }

bool SoundsFader::HasSources() {
  // Roles are assigned once, because Stop() swaps them later and a second assignment would undo
  // that. Until both sources are found, each call tries again.
  if (!rolesSet_) {
    if (!audioSource1 || !audioSource2) {
      std::vector<Platform::AudioSource*> own = gameObject()->GetComponents<Platform::AudioSource>();
      if (!audioSource1 && !own.empty()) audioSource1 = own[0];
      // With sources A and B on this object and audioSource1 set to B in the scene, audioSource2
      // becomes A, so the two roles do not land on one source.
      if (!audioSource2 && own.size() > 1) audioSource2 = own[1] == audioSource1.get() ? own[0] : own[1];
    }
    if (audioSource1 && audioSource2 && audioSource1 != audioSource2) {
      audioSource = audioSource1;
      silentAudioSource = audioSource2;
      rolesSet_ = true;
    }
  }
  if (rolesSet_ && audioSource && silentAudioSource) return true;
  if (!reportedMissing_) {
    reportedMissing_ = true;
    Platform::Log::Error(
        "SoundsFader on {0} needs two different audio sources (fields \"audioSource1\", \"audioSource2\"); "
        "nothing is played",
        gameObject()->Path());
  }
  return false;
}

void SoundsFader::RouteUnroutedSources(const std::string& group) {
  if (!HasSources()) return;
  for (Platform::AudioSource* source : {audioSource.get(), silentAudioSource.get()})
    if (source->outputAudioMixerGroup().empty()) source->SetOutputAudioMixerGroup(group);
}

bool SoundsFader::IsAudioSourcePlaying() const { return audioSource && audioSource->isPlaying(); }

Platform::AudioSource* SoundsFader::CurrentAudioSource() const { return audioSource.get(); }

Platform::AudioSource* SoundsFader::SilentAudioSource() const { return silentAudioSource.get(); }

const Platform::AudioClip* SoundsFader::Сlip() const { return audioSource ? audioSource->clip() : nullptr; }

void SoundsFader::Stop() {
  // Cleared before the source check, so IsPlaying() is false after a stop even when sources are
  // missing.
  isPlaying_ = false;
  if (!HasSources()) return;
  if (audioSource->isPlaying()) {
    // The playing clip is now on the silent source, where Update() lowers it; the other source
    // becomes current and is free for the next clip.
    std::swap(audioSource, silentAudioSource);
    SetEnabled(true);
    // A stop during a fade-out: the clip that was fading out is cut, as a
    // new clip on this source would cut it, instead of rising again here
    // and playing on after the stop.
    if (audioSource->isPlaying()) {
      audioSource->Stop();
      audioSource->SetClip(static_cast<const Platform::AudioClip*>(nullptr));
    }
  }
}

void SoundsFader::Play(const Platform::AudioClip* clip) {
  if (!HasSources()) return;
  SetEnabled(true);
  Stop();
  // Taking over a source that still fades out cuts its old clip at once.
  audioSource->SetClip(clip);
  audioSource->Play();
  isPlaying_ = true;
  // Must follow Stop(), which may just have put the old clip on the silent source.
  if (silentAudioSource->isPlaying()) audioSource->SetVolume(0);
}

void SoundsFader::Update() {
  if (!audioSource || !silentAudioSource) {
    SetEnabled(false);
    return;
  }
  const float dt = Platform::Time::deltaTime();
  bool fading = false;
  // This runs for an idle source too: one that ended its fade-out at volume 0 climbs back to 1
  // after the roles swap, even while it plays nothing.
  if (audioSource->volume() < 1) {
    // With fadeInTime 2 and a frame of 0.5 s the volume gains 0.25, so it goes from 0 to 1 in four
    // frames. A time of 0 jumps to full volume and avoids dividing by zero.
    audioSource->SetVolume(fadeInTime > 0 ? audioSource->volume() + dt / fadeInTime : 1.0f);
    fading = true;
  }
  if (silentAudioSource->isPlaying()) {
    silentAudioSource->SetVolume(fadeOutTime > 0 ? silentAudioSource->volume() - dt / fadeOutTime : 0.0f);
    if (silentAudioSource->volume() <= 0) {
      silentAudioSource->Stop();
      silentAudioSource->SetClip(static_cast<const Platform::AudioClip*>(nullptr));
    }
    fading = true;
  }
  // The frame that ends a fade still counts as fading, so the component turns off one frame later.
  if (!fading) SetEnabled(false);
}

}  // namespace Audio
