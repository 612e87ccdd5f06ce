/*
 * Runs one clip through a play routine and a stop routine, of which at most one is active.
 * Requests to play meet in RunPlay, which cancels the running routine, undoes a fade-out and
 * starts PlayRoutine; that waits, prepares the source, plays, and then polls until the sound ends.
 * Stop cancels in the same way, so the end of PlayRoutine is not reached and no notice goes out.
 * The fadingOut_ flag and volumeBeforeStop_ tie Stop, StopRoutine, EndFadeOut and OnDisable
 * together, so that the source gets its volume back.
 */
#include "Audio/AudioSourcePlayer.h"

#include <string>

#include "Audio/AudioMixerGroups.h"
#include "ObjectsExtensionMethods/AudioSourceVolumeChanger.h"
#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Messages/Messages.h"

namespace Audio {

namespace {
constexpr const char* kCompletedMessage = "OnIPlayerPlayingCompleted";

std::string NormalSoundGroup() {
  const AudioMixerGroups* groups = AudioMixerGroups::Instance();
  return groups ? groups->NormalSound() : std::string("NormalSound");
}
}  // namespace

REGISTER_TYPE(AudioSourcePlayer) {
  type.Field("audioSource", &AudioSourcePlayer::audioSource)
      .Field("audioClip", &AudioSourcePlayer::audioClip)
      .Field("when", &AudioSourcePlayer::when)
      .Field("loop", &AudioSourcePlayer::loop)
      .Field("actionDelay", &AudioSourcePlayer::actionDelay)
      .Field("delayOnLoad", &AudioSourcePlayer::delayOnLoad)
      .Field("mixerGroup", &AudioSourcePlayer::mixerGroup)
      .Field("playOneShot", &AudioSourcePlayer::playOneShot)
      .Field("stopFadeTime", &AudioSourcePlayer::stopFadeTime)
      .Method("Play", &AudioSourcePlayer::Play)
      .Method("Execute", &AudioSourcePlayer::Execute)
      .Method("Stop", &AudioSourcePlayer::Stop)
      .Method("ChangeToCompletedState", &AudioSourcePlayer::ChangeToCompletedState)
      .Method("SetCompletedState", &AudioSourcePlayer::SetCompletedState)
      .Method("ShowFirstFrame", &AudioSourcePlayer::ShowFirstFrame)
      .Method("ShowLastFrame", &AudioSourcePlayer::ShowLastFrame);
}

void AudioSourcePlayer::Start() {
  if (when == EventMode::OnStart) RunPlay(delayOnLoad);
}

void AudioSourcePlayer::Play() { RunPlay(actionDelay); }

// Plays looped and single sounds alike after actionDelay, whereas SetCompletedState restarts only
// looped ones, after delayOnLoad.
void AudioSourcePlayer::ChangeToCompletedState() {
  if (when == EventMode::OnEvent) RunPlay(actionDelay);
}

void AudioSourcePlayer::SetCompletedState() {
  if (when == EventMode::OnEvent && loop) RunPlay(delayOnLoad);
}

bool AudioSourcePlayer::IsPlaying() const {
  if (isWaitingForPlaying) return true;
  const Platform::AudioSource* source = audioSource.get();
  return source && source->isPlaying();
}

void AudioSourcePlayer::RunPlay(float delay) {
  // Cancelling comes first and also ends a pending StopRoutine, which would otherwise stop the new
  // play. That routine can then no longer restore the volume, so EndFadeOut has to do it.
  StopAllCoroutines();
  EndFadeOut();
  isWaitingForPlaying = false;
  StartCoroutine(PlayRoutine(delay));
}

Platform::Routine AudioSourcePlayer::PlayRoutine(float delay) {
  isWaitingForPlaying = true;
  if (delay > 0) co_await Platform::WaitForSeconds(delay);
  isWaitingForPlaying = false;

  // Read only after the delay, because the source may have been set or lost while waiting.
  Platform::AudioSource* source = audioSource.get();
  if (!source) {
    source = gameObject()->AddComponent<Platform::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(NormalSoundGroup());
    audioSource = source;
  }
  // Applied on each play, over whatever group the source had. DoNotSet keeps the group of an
  // assigned source; one created above is on the normal group either way.
  if (mixerGroup == MixerGroup::NormalSound) source->SetOutputAudioMixerGroup(NormalSoundGroup());
  source->SetClip(audioClip.shared());
  source->SetLoop(loop);
  if (playOneShot)
    source->PlayOneShot(audioClip.get());
  else
    source->Play();

  // Checked from this frame on: a play that could not start ends at once.
  while (audioSource && audioSource->isPlaying()) co_await Platform::NextFrame();

  // Only a type that has the method can receive the notice; without one in
  // the build, sending would only log that nobody could.
  if (Platform::Messages::IsKnownMethod(kCompletedMessage))
    gameObject()->SendMessage(kCompletedMessage, Platform::Ref<Platform::Object>(this),
                              Platform::SendMessageOptions::DontRequireReceiver);
  // Also reached when the source goes away during the play, since the loop above ends on an empty
  // reference.
  OnPlayingCompleted();
}

void AudioSourcePlayer::OnPlayingCompleted() { playingCompleted_.Invoke(this); }

void AudioSourcePlayer::Stop() {
  StopAllCoroutines();
  isWaitingForPlaying = false;
  EndFadeOut();
  Platform::AudioSource* source = audioSource.get();
  if (!source) return;
  // An inactive object cannot run the stop routine, so the sound is cut at once. A negative fade
  // time takes this way too.
  if (!(stopFadeTime > 0) || !gameObject()->activeInHierarchy()) {
    source->Stop();
    return;
  }
  // Must be read after EndFadeOut. If a source at 0.8 has faded to 0.3 when Stop is called again,
  // 0.8 is restored first and remembered here, not 0.3.
  volumeBeforeStop_ = source->volume();
  fadingOut_ = true;
  ObjectsExtensionMethods::TransformExtensionsClass::ChangeVolumeTo(source, 0, stopFadeTime);
  StartCoroutine(StopRoutine(stopFadeTime, volumeBeforeStop_));
}

Platform::Routine AudioSourcePlayer::StopRoutine(float fadeTime, float volume) {
  co_await Platform::WaitForSeconds(fadeTime);
  // Cleared before the volume is put back, so a later play or OnDisable does not treat the
  // finished fade as still running.
  fadingOut_ = false;
  if (Platform::AudioSource* source = audioSource.get()) {
    source->Stop();
    source->SetVolume(volume);
  }
}

void AudioSourcePlayer::EndFadeOut() {
  if (!fadingOut_) return;
  fadingOut_ = false;
  Platform::AudioSource* source = audioSource.get();
  if (!source) return;
  // Only changers bound to this source are stopped, as the object may carry others. They must stop
  // before the volume is set, or a running one could overwrite it.
  for (auto* changer : source->gameObject()->GetComponents<ObjectsExtensionMethods::AudioSourceVolumeChanger>())
    if (changer->audioSource.get() == source) changer->Stop();
  source->SetVolume(volumeBeforeStop_);
}

void AudioSourcePlayer::OnDisable() {
  // Deactivation ends the stop routine: finish the stop now, so the volume
  // is not left faded.
  if (!fadingOut_) return;
  // EndFadeOut clears fadingOut_ and restores the volume but leaves the source playing, hence the
  // separate stop.
  EndFadeOut();
  if (Platform::AudioSource* source = audioSource.get()) source->Stop();
}

}  // namespace Audio
