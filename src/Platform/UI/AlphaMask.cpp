/*
 * Decodes a PNG or SVG into one alpha byte per pixel, stored bottom row first. The whole file is
 * read into memory, decoded to an SDL surface, converted to a known byte layout and copied out row
 * by row. A step that fails logs the mask's name with the reason and returns null, after releasing
 * the SDL objects it still holds.
 */
#include "Platform/UI/AlphaMask.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "Platform/Core/Log.h"
#include "Platform/UI/Sprite.h"

namespace Platform {

std::shared_ptr<AlphaMask> ResourceTraits<AlphaMask>::Load(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  // A file that did not open just yields an empty string here; the is_open test below then reports
  // it.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open()) {
    Log::Error("Alpha mask \"{0}\": cannot read {1}", name, file.string());
    return nullptr;
  }
  // The stream only points into bytes and copies nothing, so bytes must stay alive and unchanged
  // until SDL_RWclose.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = nullptr;
  if (file.extension() == ".svg") {
    float w = 0, h = 0;
    std::string why;
    if (!Sprite::ReadSvgSize(bytes, w, h, why)) {
      SDL_RWclose(rw);
      Log::Error("Alpha mask \"{0}\" ({1}): {2}", name, file.string(), why);
      return nullptr;
    }
    // The rasteriser takes whole pixels, so the natural size is rounded to the nearest one: 63.5
    // becomes 64.
    surface = IMG_LoadSizedSVG_RW(rw, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
  } else {
    surface = IMG_LoadPNG_RW(rw);
  }
  // Decoding is finished, so the stream is closed before the result is tested, which covers
  // success and failure alike.
  SDL_RWclose(rw);
  if (!surface) {
    Log::Error("Alpha mask \"{0}\" ({1}): the picture does not decode: {2}", name, file.string(), IMG_GetError());
    return nullptr;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which is what lets the
  // copy below take byte 3 as alpha.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) {
    Log::Error("Alpha mask \"{0}\" ({1}): {2}", name, file.string(), SDL_GetError());
    return nullptr;
  }
  auto mask = std::make_shared<AlphaMask>();
  mask->name = name;
  mask->width = rgba->w;
  mask->height = rgba->h;
  mask->alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch and not by width x 4, because SDL may pad them. In a picture 4
    // high, source row 0 lands in mask row 3.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    // Surfaces run top-down; the mask bottom-up.
    uint8_t* out = mask->alpha.data() + static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->w);
    for (int x = 0; x < rgba->w; ++x) out[x] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return mask;
}

}  // namespace Platform
