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
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg";
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [key, picture] : pictures_)
    if (picture.texture) SDL_DestroyTexture(picture.texture);
  pictures_.clear();
}

int TextureCache::SvgRasterWidth(float naturalWidth, float naturalHeight, float pixelWidth, float pixelHeight) {
  if (!(naturalWidth > 0) || !(naturalHeight > 0)) return 1;
  double ratio = std::max(pixelWidth / naturalWidth, pixelHeight / naturalHeight);
  if (!(ratio > 0)) ratio = 1.0 / 64;
  double step = std::ceil(8 * std::log2(ratio) - 1e-6);
  double scale = std::exp2(step / 8);
  double longest = std::max(naturalWidth, naturalHeight) * scale;
  if (longest > kMaxSide) scale *= kMaxSide / longest;
  return std::max(1, static_cast<int>(std::ceil(naturalWidth * scale - 1e-3)));
}

const TextureCache::Picture* TextureCache::Get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
  const std::string path = sprite.path.string();
  if (failed_.count(path)) return nullptr;
  const bool svg = IsSvg(path);
  const int rasterWidth = svg ? SvgRasterWidth(sprite.width, sprite.height, pixelWidth, pixelHeight) : 0;
  auto key = std::make_pair(path, rasterWidth);
  if (auto it = pictures_.find(key); it != pictures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }

  SDL_Surface* surface = nullptr;
  if (svg) {
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(file, rasterWidth, 0);
      SDL_RWclose(file);
    }
  } else {
    surface = IMG_Load(path.c_str());
  }
  ++decodes_;
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (!texture) {
    Log::Error("Sprite {0} ({1}) cannot be drawn: {2}", sprite.name, path, surface ? SDL_GetError() : IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
    failed_.insert(path);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  Picture& picture = pictures_[key];
  picture = {texture, surface->w, surface->h, frame_};
  SDL_FreeSurface(surface);
  return &picture;
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Platform
