#pragma once
// What every fuzz target shares: the log kept quiet (the targets feed
// broken input by design), a check that stops the run as a crash, and a
// scratch folder of the process.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Platform/Core/Log.h"

namespace Fuzz {

inline void Quiet() {
  static const bool once = [] {
    Platform::Log::SetSink([](Platform::LogLevel, const std::string&) {});
    return true;
  }();
  (void)once;
}

// A broken promise of the code under test: reported and fatal, so the
// fuzzer keeps the input that showed it.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A folder of this process under the temp folder, made on first use.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("storygame-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

}  // namespace Fuzz
