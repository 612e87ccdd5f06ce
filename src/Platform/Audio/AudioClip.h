#pragma once
// A sound, loaded by name from Resources (".ogg" or ".wav"). With the audio
// device open it holds the decoded samples; without one it is silent and
// knows only its format and length (from the file's headers), which is all
// that playback timing needs.
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Resources/Resources.h"

struct Mix_Chunk;

namespace Platform {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  AudioClip(std::string name, double lengthSeconds, int frequency, int channels);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // A clip without samples: it plays silently for `lengthSeconds`. For
  // generated or placeholder sounds, and for tests.
  static std::shared_ptr<AudioClip> CreateSilent(std::string name, double lengthSeconds, int frequency = 44100,
                                                 int channels = 1);
  // Decodes a whole file held in memory. Null, with an error naming
  // `source`, when it is not a WAV or Ogg file that can be read.
  static std::shared_ptr<AudioClip> FromMemory(std::string name, std::span<const uint8_t> bytes,
                                               std::string_view source);

  const std::string& name() const { return name_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(length_); }
  double lengthPrecise() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Samples per channel at the file's own rate.
  int samples() const { return static_cast<int>(std::lround(length_ * frequency_)); }

  // The decoded samples, or null when the clip is silent or was decoded for
  // a device that has since been closed.
  Mix_Chunk* chunk() const;

 private:
  std::string name_;
  double length_;
  int frequency_;
  int channels_;
  Mix_Chunk* chunk_ = nullptr;
  uint64_t generation_ = 0;  // of the device the chunk was decoded for
};

template <>
struct ResourceTraits<AudioClip> {
  static constexpr std::array<const char*, 2> extensions{".ogg", ".wav"};
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace Platform
