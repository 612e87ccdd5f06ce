/*
 * Loads sprite files into textures of one renderer and keeps them by path and raster width. Get
 * picks the width for an SVG by comparing the drawer's size with its last one, then returns the
 * stored picture or decodes the file. EndFrame advances the frame count that both the size
 * comparison and the freeing of old entries rely on, so it has to run once a frame. Pictures
 * belong to the cache, and their pointers end with Clear or a sweep.
 */
#include "Platform/Backend/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/UI/Sprite.h"

namespace Platform {

namespace {

bool IsSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg";
}

// Backgrounds usually are; blending them would cost for nothing.
bool IsOpaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  // A surface that cannot be read counts as not opaque: blending it costs time but still draws it
  // correctly.
  if (SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      Uint32 pixel = 0;
      SDL_memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
      if ((pixel & surface->format->Amask) != surface->format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [key, picture] : pictures_)
    if (picture.texture) SDL_DestroyTexture(picture.texture);
  pictures_.clear();
}

namespace {

double Ratio(float naturalWidth, float naturalHeight, float pixelWidth, float pixelHeight) {
  // The larger ratio covers both sides: 100 x 50 drawn at 200 x 150 gives max(2, 3) = 3, so a
  // width of 300. A ratio of zero or less is replaced, which keeps the logarithm in SvgRasterWidth
  // finite.
  double ratio = std::max(pixelWidth / naturalWidth, pixelHeight / naturalHeight);
  return ratio > 0 ? ratio : 1.0 / 64;
}

int WidthAt(float naturalWidth, float naturalHeight, double scale) {
  double longest = std::max(naturalWidth, naturalHeight) * scale;
  // Limits the longer side and keeps the shape: 1000 x 2000 at scale 4 would be 8000 high, so the
  // scale drops to 2.048 and the width is 2048.
  if (longest > TextureCache::kMaxSide) scale *= TextureCache::kMaxSide / longest;
  return std::max(1, static_cast<int>(std::lround(naturalWidth * scale)));
}

}  // namespace

int TextureCache::SvgRasterWidth(float naturalWidth, float naturalHeight, float pixelWidth, float pixelHeight) {
  // Written as a negation so that NaN is turned away too.
  if (!(naturalWidth > 0) || !(naturalHeight > 0)) return 1;
  // A ratio of 1.5 gives 8 * log2(1.5) = 4.68, rounded up to step 5, a scale of 1.54. The small
  // subtraction keeps a ratio already on a step, such as 2, from slipping to the next one through
  // rounding error.
  double step = std::ceil(8 * std::log2(Ratio(naturalWidth, naturalHeight, pixelWidth, pixelHeight)) - 1e-6);
  return WidthAt(naturalWidth, naturalHeight, std::exp2(step / 8));
}

int TextureCache::SvgExactWidth(float naturalWidth, float naturalHeight, float pixelWidth, float pixelHeight) {
  if (!(naturalWidth > 0) || !(naturalHeight > 0)) return 1;
  return WidthAt(naturalWidth, naturalHeight, Ratio(naturalWidth, naturalHeight, pixelWidth, pixelHeight));
}

const TextureCache::Picture* TextureCache::Get(const Sprite& sprite, float pixelWidth, float pixelHeight,
                                               const void* drawer) {
  const std::string path = sprite.path.string();
  // A failed path is not tried again for the life of the cache; Clear does not empty this set.
  if (failed_.count(path)) return nullptr;
  const bool svg = IsSvg(path);
  int rasterWidth = 0;
  if (svg) {
    rasterWidth = SvgExactWidth(sprite.width, sprite.height, pixelWidth, pixelHeight);
    LastSize& last = lastSizes_[{drawer, path}];
    // Moving means this drawer drew the file in this frame or the last one at another exact width.
    // A new entry starts at frame -2, so a first draw is never moving, and once the size holds
    // still the exact width is used again.
    const bool moving = last.frame >= frame_ - 1 && last.width != rasterWidth;
    // Stores the exact width, before the ladder replaces it; ladder widths would hide small
    // changes.
    last = {rasterWidth, frame_};
    if (moving) rasterWidth = SvgRasterWidth(sprite.width, sprite.height, pixelWidth, pixelHeight);
  }
  auto key = std::make_pair(path, rasterWidth);
  if (auto it = pictures_.find(key); it != pictures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }

  SDL_Surface* surface = nullptr;
  if (svg) {
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
      // Height 0 lets SDL_image derive it from the width. The call leaves the file open, hence the
      // close below.
      surface = IMG_LoadSizedSVG_RW(file, rasterWidth, 0);
      SDL_RWclose(file);
    }
  } else {
    surface = IMG_Load(path.c_str());
  }
  ++decodes_;
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (!texture) {
    // SDL_image and SDL report through the same error text.
    Log::Error("Sprite {0} ({1}) cannot be drawn: {2}", sprite.name, path, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    failed_.insert(path);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  Picture& picture = pictures_[key];
  // The surface is read here for its size and opacity, so it can be freed only afterwards.
  picture = {texture, surface->w, surface->h, IsOpaque(surface), frame_};
  SDL_FreeSurface(surface);
  return &picture;
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      // No null check is needed, as Get stores only pictures that have a texture.
      SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(lastSizes_, [this](const auto& entry) { return frame_ - entry.second.frame > kKeepFrames; });
}

}  // namespace Platform
