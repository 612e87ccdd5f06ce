#pragma once
// Helpers for the audio tests: generated WAV bytes and audio files. Scratch
// folders and the sound device come from the test support library.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Support/Files.h"

namespace AudioTestSupport {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

struct WavFormat {
  int rate = 44100;
  int channels = 1;
  int bits = 16;
  int frames = 0;
  bool openDataSize = false;  // a streaming writer's 0xFFFFFFFF
  bool oddChunkBeforeData = false;
};

// A PCM WAV of a quiet square wave.
inline std::vector<uint8_t> MakeWav(const WavFormat& s) {
  const uint32_t block = static_cast<uint32_t>(s.channels * s.bits / 8);
  const uint32_t dataSize = block * static_cast<uint32_t>(s.frames);
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(s.channels));
  Put32(b, static_cast<uint32_t>(s.rate));
  Put32(b, static_cast<uint32_t>(s.rate) * block);
  Put16(b, block);
  Put16(b, static_cast<uint32_t>(s.bits));
  if (s.oddChunkBeforeData) {
    PutTag(b, "note");
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
  }
  PutTag(b, "data");
  Put32(b, s.openDataSize ? 0xffffffffu : dataSize);
  for (int f = 0; f < s.frames; ++f)
    for (int c = 0; c < s.channels; ++c) {
      int v = (f / 50) % 2 ? 1000 : -1000;
      if (s.bits == 8)
        b.push_back(static_cast<uint8_t>(128 + v / 256));
      else
        Put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return b;
}

// Audio bytes to and from files.
inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  TestSupport::WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  const std::string bytes = TestSupport::ReadFile(path);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(STORYGAME_TESTS_DIR) / "Platform/Audio/fixtures" / name;
}

}  // namespace AudioTestSupport
