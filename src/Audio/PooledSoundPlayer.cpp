/*
 * Plays one clip at a time on an audio source and gives the object back to its pool on request.
 * Play, Stop and ReturnToPool share one fade handle, and each kills the running fade before it
 * starts or finishes anything. A fading Stop returns to its caller at once and leaves the return
 * to the pool to the end of the fade.
 */
#include "Audio/PooledSoundPlayer.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Tween/Tweens.h"

namespace Audio {

REGISTER_TYPE(PooledSoundPlayer) { type.Field("audioSource", &PooledSoundPlayer::audioSource); }

void PooledSoundPlayer::Awake() {
  if (!audioSource) audioSource = GetComponent<Platform::AudioSource>();
}

Platform::AudioSource* PooledSoundPlayer::Source() {
  if (!audioSource) audioSource = GetComponent<Platform::AudioSource>();
  return audioSource.get();
}

void PooledSoundPlayer::Play(std::shared_ptr<const Platform::AudioClip> clip, float volumeUpDDuration) {
  Platform::AudioSource* source = Source();
  if (!source) return;
  fade_.Kill();  // a fade of an earlier play must not take this one down
  if (clip) gameObject()->SetName(clip->name());
  source->SetClip(std::move(clip));
  source->Play();
  if (volumeUpDDuration > 0) {
    source->SetVolume(0);
    fade_ = Platform::Tweens::DOFade(source, 1, volumeUpDDuration);
  }
}

bool PooledSoundPlayer::IsPlaying() const {
  // Reads the field directly, because Source() may assign it and so cannot be called from a const
  // method.
  const Platform::AudioSource* source = audioSource.get();
  return source && source->isPlaying();
}

void PooledSoundPlayer::Stop(float volumeDownDDuration, bool returnToPool) {
  fade_.Kill();
  Platform::AudioSource* source = Source();
  if (volumeDownDDuration > 0 && source) {
    fade_ = Platform::Tweens::DOFade(source, 0, volumeDownDDuration);
    if (returnToPool)
      fade_.OnComplete([self = Platform::Ref<PooledSoundPlayer>(this)] {
        // The player may be gone by the time the fade ends; the reference is then empty and
        // nothing happens.
        if (PooledSoundPlayer* player = self.get()) player->ReturnToPool();
      });
    return;
  }
  // Also reached when a fade was asked for but there is no source to fade.
  if (returnToPool) ReturnToPool();
}

void PooledSoundPlayer::ReturnToPool() {
  fade_.Kill();
  if (Platform::AudioSource* source = Source()) {
    source->Stop();
    source->SetClip(static_cast<const Platform::AudioClip*>(nullptr));
  }
  gameObject()->SetName(kIdleName);
  // Comes last, so the pool receives an object that is already silent, without a clip and renamed.
  PooledResource::ReturnToPool();
}

}  // namespace Audio
