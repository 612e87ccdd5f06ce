#pragma once
// Sample rate, channel count and length of a sound file, read from its
// headers alone. Clips use it when no audio device is open, so a silent run
// still knows how long every clip plays.
#include <cstdint>
#include <span>
#include <string>

namespace Platform {

struct AudioFileInfo {
  int sampleRate = 0;
  int channels = 0;
  uint64_t frames = 0;  // samples per channel

  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

  // WAV (RIFF, any codec with a block size) or Ogg (Vorbis or Opus). False,
  // with the reason in `why`, when the bytes are neither or are broken.
  static bool Read(std::span<const uint8_t> bytes, AudioFileInfo& out, std::string* why);
  static bool ReadWav(std::span<const uint8_t> bytes, AudioFileInfo& out, std::string* why);
  static bool ReadOgg(std::span<const uint8_t> bytes, AudioFileInfo& out, std::string* why);
};

}  // namespace Platform
