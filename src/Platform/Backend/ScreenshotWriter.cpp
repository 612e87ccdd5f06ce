/*
 * Saves a surface or a renderer's output as PNG and picks free names for such files. The renderer
 * overload copies its pixels into a surface and hands that to the surface overload, which does the
 * encoding and the move into place. Failures come back as false with the reason in error.
 */
#include "Platform/Backend/ScreenshotWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

namespace Platform {

bool ScreenshotWriter::Write(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  if (!surface) {
    error = "there is no picture to write";
    return false;
  }
  if (file.empty()) {
    error = "no file name";
    return false;
  }
  // A frame is opaque; what a GPU leaves in the alpha channel is not.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) {
    error = std::string("cannot convert the frame: ") + SDL_GetError();
    return false;
  }
  // The temporary file sits in the same folder, so the rename stays within one file system and
  // needs no copying.
  std::filesystem::path partial = file;
  partial += ".partial";
  int saved = IMG_SavePNG(rgb, partial.string().c_str());
  SDL_FreeSurface(rgb);
  if (saved != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    // The clean-up gets its own code, as error already holds the real cause.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

bool ScreenshotWriter::Write(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error) {
  int width = 0, height = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
    error = std::string("the renderer has no picture: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    error = std::string("out of memory for a screenshot: ") + SDL_GetError();
    return false;
  }
  bool ok = false;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0)
    error = std::string("cannot read the frame: ") + SDL_GetError();
  else
    ok = Write(surface, file, error);
  SDL_FreeSurface(surface);
  return ok;
}

std::filesystem::path ScreenshotWriter::NextFileName(const std::filesystem::path& folder, const LocalTime& now) {
  std::string stamp;
  // Keeps the digits and turns the T into a dash, so a time part T07:08:09 becomes -070809.
  for (char c : Clock::FormatIso(now))
    if (c >= '0' && c <= '9')
      stamp += c;
    else if (c == 'T')
      stamp += '-';
  std::error_code ec;
  std::filesystem::path name = folder / ("screenshot-" + stamp + ".png");
  // A taken name is retried with the next number; a check that fails counts as not taken, which
  // ends the loop instead of throwing.
  for (int n = 2; std::filesystem::exists(name, ec); ++n)
    name = folder / ("screenshot-" + stamp + "-" + std::to_string(n) + ".png");
  return name;
}

}  // namespace Platform
