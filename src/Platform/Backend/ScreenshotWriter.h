#pragma once
// Writes frames as PNG files. A file is written beside its final name and
// moved into place, so a failed or interrupted write never leaves half a
// picture under that name.
#include <filesystem>
#include <string>

#include "Platform/Time/Clock.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Platform {

class ScreenshotWriter {
 public:
  static bool Write(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);
  // Reads the renderer's whole output (before it is presented).
  static bool Write(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error);
  // A name in `folder` that is not taken yet: screenshot-YYYYMMDD-HHMMSS.png,
  // with -2, -3... when several are taken in one second.
  static std::filesystem::path NextFileName(const std::filesystem::path& folder, const LocalTime& now);
};

}  // namespace Platform
