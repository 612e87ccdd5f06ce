#pragma once
// Plays one clip on an audio source of its own (added on first play when it
// has none), with a delay, looping, the NormalSound mixer group, a fade-out
// on Stop, and a notice when a play has ended: the message
// "OnIPlayerPlayingCompleted" to its object (no receiver required) and the
// PlayingCompleted event. A looped normal play never ends by itself; Stop
// raises no notice.
//
// States: idle, waiting (a delayed play pending), playing, stopping (the
// fade-out). Play and Stop first end whatever the component was doing; a
// play that interrupts a fade-out gets the volume from before the stop.
// Story data calls it by method name: Play, Execute, Stop,
// ChangeToCompletedState, SetCompletedState, ShowFirstFrame, ShowLastFrame.
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Ref.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/Routines/Routine.h"

namespace Audio {

enum class EventMode { OnStart = 0, OnEvent = 1 };
enum class MixerGroup { DoNotSet = 0, NormalSound = 1 };

class AudioSourcePlayer : public Platform::Behaviour {
  PLATFORM_OBJECT(AudioSourcePlayer, Platform::Behaviour)

 public:
  Platform::Ref<Platform::AudioSource> audioSource;
  Platform::AssetRef<Platform::AudioClip> audioClip;
  EventMode when = EventMode::OnEvent;
  bool loop = false;
  float actionDelay = 0;  // seconds before a requested play
  float delayOnLoad = 0;  // seconds before the play at start, and before a looped restart
  MixerGroup mixerGroup = MixerGroup::NormalSound;
  bool playOneShot = false;
  float stopFadeTime = 0;  // fade-out of Stop; 0 stops at once
  bool isWaitingForPlaying = false;

  Platform::AudioSource* AudioSource() const { return audioSource.get(); }
  void SetAudioSource(Platform::AudioSource* source) { audioSource = source; }

  // Raised with the player as sender when a play ends.
  Platform::Event<AudioSourcePlayer*>& PlayingCompleted() { return playingCompleted_; }

  void Play();
  void Execute() { Play(); }
  void Stop();
  // True while a delayed play is pending or the source plays.
  bool IsPlaying() const;
  void ChangeToCompletedState();
  void SetCompletedState();
  void ShowFirstFrame() {}
  void ShowLastFrame() {}

  void Start() override;
  void OnDisable() override;

 protected:
  virtual void OnPlayingCompleted();

 private:
  Platform::Routine PlayRoutine(float delay);
  Platform::Routine StopRoutine(float fadeTime, float volume);
  void RunPlay(float delay);
  // Ends a fade-out in progress: its changer stops, the volume comes back.
  void EndFadeOut();

  Platform::Event<AudioSourcePlayer*> playingCompleted_;
  bool fadingOut_ = false;
  float volumeBeforeStop_ = 1;
};

}  // namespace Audio

REFLECT_ENUM(Audio::EventMode, {"OnStart", 0}, {"OnEvent", 1})
REFLECT_ENUM(Audio::MixerGroup, {"DoNotSet", 0}, {"NormalSound", 1})
