/*
 * Owns the process-wide mixer device and hands out its channels. EnsureOpen starts SDL audio,
 * opens the mixer and records the format it got; Play then reserves a channel, which Stop gives
 * back. Later calls on a channel pass the generation as well as the number, and are ignored when
 * the device has been closed or reopened since. All functions share the single DeviceState
 * returned by State().
 */
#include "Platform/Audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Core/Log.h"

namespace Platform {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

struct DeviceState {
  bool allowed = true;
  bool open = false;
  bool failed = false;
  bool sdlAudioInit = false;
  uint64_t generation = 0;
  int frequency = 0;
  int channels = 0;
  int bytesPerFrame = 0;
  std::vector<bool> owned;  // channel -> handed out by Play and not yet stopped

  ~DeviceState() {
    if (open) Shutdown();
  }
  // Leaves generation, allowed and failed as they are. Clearing owned makes every channel number
  // invalid until the device is opened again.
  void Shutdown() {
    if (open) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();
      Mix_Quit();
    }
    if (sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
    sdlAudioInit = false;
    owned.clear();
  }
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// Gain is capped at 1 and scaled to the mixer's integer range, where the maximum is 128: 0.5 gives
// 64, and 2.0 gives 128.
int ToMixVolume(float gain) {
  if (!(gain > 0)) return 0;  // NaN counts as silence too
  return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

// The generation test keeps a channel number from before a reopen from acting on a new sound that
// was given the same number.
bool Valid(const DeviceState& s, int channel, uint64_t generation) {
  return s.open && generation == s.generation && channel >= 0 && channel < static_cast<int>(s.owned.size()) &&
         s.owned[static_cast<size_t>(channel)];
}

}  // namespace

bool AudioDevice::EnsureOpen() {
  DeviceState& s = State();
  if (s.open) return true;
  if (!s.allowed || s.failed) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // A failure is remembered, so later calls return at once instead of retrying the device and
    // logging again for each clip.
    s.failed = true;
    Log::Warning("Audio: no sound device ({0}); the game runs silent", SDL_GetError());
    return false;
  }
  s.sdlAudioInit = true;
  int decoders = Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    s.failed = true;
    Log::Warning("Audio: the sound device does not open ({0}); the game runs silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudioInit = false;
    return false;
  }
  if (!(decoders & MIX_INIT_OGG))
    Log::Warning("Audio: no Ogg decoder ({0}); Ogg clips get their lengths from their headers only", Mix_GetError());
  Uint16 format = 0;
  // The actual format is queried because it may differ from the one requested. With 16-bit stereo,
  // a frame is 16 / 8 * 2 = 4 bytes.
  Mix_QuerySpec(&s.frequency, &format, &s.channels);
  s.bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * s.channels;
  s.owned.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), false);
  s.open = true;
  // The counter only goes up and the first open makes it 1, so generation 0 never matches an open
  // device.
  ++s.generation;
  return true;
}

bool AudioDevice::IsOpen() { return State().open; }

void AudioDevice::SetAllowed(bool allowed) {
  DeviceState& s = State();
  s.allowed = allowed;
  if (!allowed) s.Shutdown();
}

bool AudioDevice::IsAllowed() { return State().allowed; }

void AudioDevice::Close() {
  DeviceState& s = State();
  s.Shutdown();
  // Forgetting the failure lets the next EnsureOpen try again; SetAllowed(false) shuts down
  // without doing so.
  s.failed = false;
}

uint64_t AudioDevice::Generation() { return State().generation; }
int AudioDevice::Frequency() { return State().frequency; }
int AudioDevice::Channels() { return State().channels; }
int AudioDevice::BytesPerFrame() { return State().bytesPerFrame; }

int AudioDevice::Play(Mix_Chunk* chunk, bool loop, float gain, bool paused) {
  DeviceState& s = State();
  if (!s.open || !chunk) return -1;
  auto slot = std::find(s.owned.begin(), s.owned.end(), false);
  if (slot == s.owned.end()) {
    if (s.owned.size() >= static_cast<size_t>(kMaxChannels)) {
      Log::Error("Audio: all {0} channels are playing; a sound is dropped", kMaxChannels);
      return -1;
    }
    // With every channel owned, the pool doubles, from 32 to 64 and so on up to 256. The first new
    // slot sits at the old size, and if the mixer granted no more channels the sound is not
    // played.
    size_t before = s.owned.size();
    s.owned.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(before * 2))), false);
    slot = s.owned.begin() + static_cast<std::ptrdiff_t>(before);
    if (slot >= s.owned.end()) return -1;
  }
  int channel = static_cast<int>(slot - s.owned.begin());
  // Volume is set before the start so that the sound does not begin at the level left by the
  // channel's previous user.
  Mix_Volume(channel, ToMixVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Error("Audio: a sound does not start ({0})", Mix_GetError());
    return -1;
  }
  if (paused) Mix_Pause(channel);
  *slot = true;
  return channel;
}

void AudioDevice::Stop(int channel, uint64_t generation) {
  DeviceState& s = State();
  if (!Valid(s, channel, generation)) return;
  Mix_HaltChannel(channel);
  s.owned[static_cast<size_t>(channel)] = false;
}

void AudioDevice::SetGain(int channel, uint64_t generation, float gain) {
  if (Valid(State(), channel, generation)) Mix_Volume(channel, ToMixVolume(gain));
}

void AudioDevice::SetPaused(int channel, uint64_t generation, bool paused) {
  if (!Valid(State(), channel, generation)) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

// Counts reservations, not audible sounds: a paused sound, or one that has played to its end,
// still counts until Stop is called.
int AudioDevice::ChannelsInUse() {
  const DeviceState& s = State();
  return static_cast<int>(std::count(s.owned.begin(), s.owned.end(), true));
}

}  // namespace Platform
