#pragma once
// Plays clips: one main clip (Play, loop, pause) plus any number of
// overlapping one-shots. Playback advances with scaled game time times the
// pitch (AudioSystem), with or without a sound device, so isPlaying() turns
// false when the clip would have ended. On a device, channels play through
// SDL_mixer at volume x one-shot scale x the output group's gain; pitch
// changes the timing only (the device plays at the clip's own speed).
//
// Like the usual engines: playOnAwake (default true) plays the clip each
// time the source becomes enabled; disabling or deactivating stops it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Resources/AssetRef.h"

namespace Platform {

class AudioSource : public Behaviour {
  PLATFORM_OBJECT(AudioSource, Behaviour)

 public:
  AudioSource() = default;
  ~AudioSource() override;

  const AudioClip* clip() const { return clip_.get(); }
  const AssetRef<AudioClip>& clipRef() const { return clip_; }
  // Changing the clip stops the main clip (one-shots go on).
  void SetClip(AssetRef<AudioClip> clip);
  void SetClip(std::shared_ptr<const AudioClip> clip);
  void SetClip(const AudioClip* clip);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to 0..3; 0 holds playback still
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  // Mixer group by name; empty is Master.
  const std::string& outputAudioMixerGroup() const { return outputAudioMixerGroup_; }
  void SetOutputAudioMixerGroup(std::string group);

  // Starts the clip from the beginning (restarting it if it plays) and ends
  // a pause. Refused with a warning while the source is disabled or its
  // object inactive; nothing happens without a clip.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on.
  void Pause();
  void UnPause();
  // Plays `clip` once, over whatever else plays, at volume x volumeScale.
  // It follows the source's volume, pitch, mute and pause, never loops, and
  // is stopped by Stop. Null plays nothing.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);

  // The clip or a one-shot plays and the source is not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Position of the main clip in seconds (0 when it does not play).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend class AudioSystem;
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;
    float volumeScale = 1;
    int channel = -1;
    uint64_t generation = 0;
    bool deviceLoops = false;
  };

  // Moves playback on by `seconds` of game time; false when nothing is left.
  bool AdvanceBy(float seconds);
  void StartVoice(Voice& voice, bool loop);
  void Release(Voice& voice);
  void SyncDevice();
  bool DeviceHeld() const;
  float Gain(const Voice& voice);
  void Track();
  bool Refused(const char* what) const;

  AssetRef<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  std::string outputAudioMixerGroup_;

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  bool appPaused_ = false;
  bool tracked_ = false;
};

}  // namespace Platform
