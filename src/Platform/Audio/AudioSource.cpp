/*
 * Keeps the playing time of one main clip and a list of one-shots, and mirrors them onto device
 * channels where there are any. Play and PlayOneShot create a Voice, start it and register the
 * source with AudioSystem; AdvanceBy then moves the positions and decides when a voice ends. The
 * position rules, not the device, so a voice without a channel runs and ends just the same.
 * Setters and pauses call SyncDevice to pass gain and hold state on to channels, and a voice goes
 * through Release before it is dropped so that its channel stops.
 */
#include "Platform/Audio/AudioSource.h"

#include <cmath>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"

namespace Platform {

// Values go through the setters, so a loaded volume or pitch is clamped like one set from code.
REGISTER_TYPE(AudioSource) {
  type.Property(
          "clip", [](const AudioSource& s) { return s.clipRef(); },
          [](AudioSource& s, AssetRef<AudioClip> v) { s.SetClip(std::move(v)); })
      .Property(
          "volume", [](const AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.SetVolume(v); })
      .Property(
          "pitch", [](const AudioSource& s) { return s.pitch(); }, [](AudioSource& s, float v) { s.SetPitch(v); })
      .Property(
          "loop", [](const AudioSource& s) { return s.loop(); }, [](AudioSource& s, bool v) { s.SetLoop(v); })
      .Property(
          "playOnAwake", [](const AudioSource& s) { return s.playOnAwake(); },
          [](AudioSource& s, bool v) { s.SetPlayOnAwake(v); })
      .Property(
          "mute", [](const AudioSource& s) { return s.mute(); }, [](AudioSource& s, bool v) { s.SetMute(v); })
      .Property(
          "outputAudioMixerGroup", [](const AudioSource& s) { return s.outputAudioMixerGroup(); },
          [](AudioSource& s, std::string v) { s.SetOutputAudioMixerGroup(std::move(v)); })
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

namespace {
// Positions this close to the end count as the end, so that frames of
// 1/60 s end a clip of a whole number of frames on the frame they should.
constexpr double kEndTolerance = 1e-6;

// Gives null for a clip that no shared_ptr owns, as well as for a null pointer.
std::shared_ptr<const AudioClip> Shared(const AudioClip* clip) {
  return clip ? clip->weak_from_this().lock() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
  // Also on a kill, where OnDisable does not run: the device must let go.
  if (main_) Release(*main_);
  for (Voice& v : oneShots_) Release(v);
}

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
  if (main_) {
    Release(*main_);
    main_.reset();
  }
  clip_ = std::move(clip);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  std::string name = clip ? clip->name() : std::string();
  SetClip(AssetRef<AudioClip>(std::move(name), std::move(clip)));
}

// A clip that cannot be held leaves the source without any clip, and the old one stops.
void AudioSource::SetClip(const AudioClip* clip) {
  auto shared = Shared(clip);
  if (clip && !shared)
    Log::Error("AudioSource on {0}: clip {1} is not a shared resource and cannot be held", gameObject()->Path(),
               clip->name());
  SetClip(std::move(shared));
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0 : Mathf::Clamp01(volume);
  SyncDevice();
}

// No SyncDevice here: pitch acts on the step in AdvanceBy and is not sent to the device.
void AudioSource::SetPitch(float pitch) { pitch_ = std::isnan(pitch) ? 1 : Mathf::Clamp(pitch, 0, 3); }

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  SyncDevice();
}

void AudioSource::SetOutputAudioMixerGroup(std::string group) {
  outputAudioMixerGroup_ = std::move(group);
  SyncDevice();
}

bool AudioSource::Refused(const char* what) const {
  if (isActiveAndEnabled()) return false;
  Log::Warning("AudioSource on {0}: {1} ignored, the source is disabled or its object inactive",
               gameObject() ? gameObject()->Path() : std::string("?"), what);
  return true;
}

void AudioSource::Play() {
  if (Refused("Play")) return;
  if (main_) {
    Release(*main_);
    main_.reset();
  }
  // This ends the pause for the one-shots as well, and the SyncDevice below resumes their channels
  // even when there is no clip to start.
  paused_ = false;
  if (clip_) {
    main_ = Voice{clip_.shared()};
    StartVoice(*main_, loop_);
    Track();
  }
  SyncDevice();
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip || Refused("PlayOneShot")) return;
  Voice voice;
  voice.clip = Shared(clip);
  if (!voice.clip) {
    // Not shared: keep the timing but never hand its samples to the device.
    voice.clip = AudioClip::CreateSilent(clip->name(), clip->lengthPrecise(), clip->frequency(), clip->channels());
  }
  // There is no upper limit, so a scale of 2 doubles the one-shot's gain.
  voice.volumeScale = std::isnan(volumeScale) ? 0 : std::max(0.0f, volumeScale);
  oneShots_.push_back(std::move(voice));
  // Started after it is in the list, so that the channel is recorded in the stored voice and not
  // in the moved-from local.
  StartVoice(oneShots_.back(), false);
  Track();
}

void AudioSource::Stop() {
  if (main_) Release(*main_);
  for (Voice& v : oneShots_) Release(v);
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing; otherwise a later one-shot would start out held.
  if (!main_ && oneShots_.empty()) return;
  paused_ = true;
  SyncDevice();
}

void AudioSource::UnPause() {
  paused_ = false;
  SyncDevice();
}

bool AudioSource::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
  // Kept apart from paused_ so that the application's return does not undo a Pause made by the
  // game.
  appPaused_ = paused;
  SyncDevice();
}

void AudioSource::Track() {
  if (tracked_) return;
  AudioSystem::Get().Track(*this);
  tracked_ = true;
}

// Ends, wraps or moves on each voice. A paused source keeps its positions and still returns true
// while it has a voice, so it can be resumed.
bool AudioSource::AdvanceBy(float seconds) {
  if (!paused_) {
    const double step = static_cast<double>(seconds) * pitch_;
    if (main_) {
      Voice& v = *main_;
      const double length = v.clip->lengthPrecise();
      v.position += step;
      if (v.position >= length - kEndTolerance) {
        if (loop_ && length > 0) {
          // Keeps the overshoot so that loops do not drift: at length 2, a position of 2.04
          // becomes 0.04. A remainder still within the tolerance of the end counts as the start.
          v.position = std::fmod(v.position, length);
          if (v.position >= length - kEndTolerance) v.position = 0;
          if (!v.deviceLoops && v.channel >= 0) {
            // Looping was switched on during the play: the device needs a new one.
            Release(v);
            StartVoice(v, true);
          }
        } else if (loop_) {
          // A looping clip of zero length stays at 0 until it is stopped; fmod by zero would give
          // NaN.
          v.position = 0;
        } else {
          // This also stops a channel that was started looping when the loop has since been
          // switched off.
          Release(v);
          main_.reset();
        }
      }
    }
    std::erase_if(oneShots_, [this, step](Voice& v) {
      v.position += step;
      if (v.position < v.clip->lengthPrecise() - kEndTolerance) return false;
      // Erasing the voice would not stop its channel, so that happens first.
      Release(v);
      return true;
    });
  }
  // Needed on every step because the mixer does not notify sources: this is how a changed group
  // volume reaches channels that are already playing.
  SyncDevice();
  return main_ || !oneShots_.empty();
}

// A hold by the source, by the application or by stopped game time is enough on its own, so
// lifting one does not resume a channel that another still holds.
bool AudioSource::DeviceHeld() const {
  if (paused_ || appPaused_) return true;
  if (Engine* engine = Engine::TryCurrent())
    if (AudioSystem* system = engine->FindService<AudioSystem>()) return system->TimeStopped();
  return false;
}

// Mute brings the gain to 0 but leaves the positions running, so an unmuted clip is heard from
// where it would be by then.
float AudioSource::Gain(const Voice& voice) {
  if (mute_) return 0;
  return volume_ * voice.volumeScale * AudioMixer::Get().GroupGain(outputAudioMixerGroup_);
}

void AudioSource::StartVoice(Voice& voice, bool loop) {
  Mix_Chunk* chunk = voice.clip ? voice.clip->chunk() : nullptr;
  if (!chunk) return;  // silent: timing only
  voice.channel = AudioDevice::Play(chunk, loop, Gain(voice), DeviceHeld());
  // Stored with the channel number because the number means nothing once the device has been
  // reopened; later calls pass both, and the device ignores outdated pairs.
  voice.generation = AudioDevice::Generation();
  voice.deviceLoops = loop;
}

void AudioSource::Release(Voice& voice) {
  if (voice.channel >= 0) AudioDevice::Stop(voice.channel, voice.generation);
  // Makes a second Release harmless, for instance in the destructor after Stop.
  voice.channel = -1;
}

void AudioSource::SyncDevice() {
  // A source without channels returns here and skips the mixer lookups.
  bool any = main_ && main_->channel >= 0;
  for (const Voice& v : oneShots_) any = any || v.channel >= 0;
  if (!any) return;
  const bool held = DeviceHeld();
  auto sync = [&](const Voice& v) {
    if (v.channel < 0) return;
    AudioDevice::SetGain(v.channel, v.generation, Gain(v));
    AudioDevice::SetPaused(v.channel, v.generation, held);
  };
  if (main_) sync(*main_);
  for (const Voice& v : oneShots_) sync(v);
}

}  // namespace Platform
