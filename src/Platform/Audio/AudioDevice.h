#pragma once
// The process's one sound output (SDL_mixer). It opens on first need. When
// no driver can open it, the run goes on silent: one warning is logged, clips
// take their lengths from their file headers, and sources keep their timing.
// Headless runs forbid the device with SetAllowed(false) and never warn.
//
// Channels are handed out here rather than by SDL_mixer, because SDL_mixer
// reuses a finished channel for the next sound and a source must never stop
// a channel that has been given to someone else.
#include <cstdint>

struct Mix_Chunk;

namespace Platform {

class AudioDevice {
 public:
  // Opens the device unless it is open, forbidden, or failed since the last
  // Close(). True when it is open.
  static bool EnsureOpen();
  static bool IsOpen();
  static void SetAllowed(bool allowed);
  static bool IsAllowed();
  // Closes the output and forgets a failed attempt: the next EnsureOpen
  // tries (and, failing, warns) again. Channel numbers handed out before are
  // dead from then on.
  static void Close();

  // Changes each time the device opens; a clip decoded or a channel taken
  // under another generation is not played.
  static uint64_t Generation();
  // The opened output format.
  static int Frequency();
  static int Channels();
  static int BytesPerFrame();

  // Starts `chunk` on a free channel of ours; -1 when closed or out of channels.
  static int Play(Mix_Chunk* chunk, bool loop, float gain, bool paused);
  // These ignore channels of an older generation.
  static void Stop(int channel, uint64_t generation);
  static void SetGain(int channel, uint64_t generation, float gain);
  static void SetPaused(int channel, uint64_t generation, bool paused);
  static int ChannelsInUse();
};

}  // namespace Platform
