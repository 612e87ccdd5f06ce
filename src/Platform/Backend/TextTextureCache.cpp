/*
 * Renders runs of text through SDL_ttf and keeps the textures in a map keyed by what changes the
 * picture. Get returns a stored run or makes one, stamping it with the current frame; EndFrame
 * advances that frame and destroys runs whose stamp is too old. The cache owns the textures, so a
 * pointer from Get must not be kept across EndFrame or Clear, and the renderer has to outlive the
 * cache.
 */
#include "Platform/Backend/TextTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/UI/FontCache.h"
#include "Platform/UI/RichText.h"

namespace Platform {

TextTextureCache::TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Clear() {
  for (auto& [key, run] : runs_)
    if (run.texture) SDL_DestroyTexture(run.texture);
  runs_.clear();
}

const TextTextureCache::RunTexture* TextTextureCache::Get(const TextRun& run, const std::string& fontFile,
                                                          const std::string& boldFile, float pixelsPerUnit,
                                                          Color color) {
  // Size 20 at 1.52 pixels per unit is 30.4, rounded to 30 before the clamp.
  const int pixelSize =
      std::clamp(static_cast<int>(std::lround(run.fontSize * pixelsPerUnit)), FontCache::kMinSize, FontCache::kMaxSize);
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
  const SDL_Color rgb{channel(color.r), channel(color.g), channel(color.b), 255};
  // Alpha stays out of the key, so a fading label keeps using one texture.
  const uint32_t packed = static_cast<uint32_t>(rgb.r) << 16 | static_cast<uint32_t>(rgb.g) << 8 | rgb.b;
  Key key{fontFile, boldFile, run.fontSize, pixelSize, run.bold, run.italic, packed, run.text};
  if (auto it = runs_.find(key); it != runs_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  FontCache& fonts = FontCache::Get();
  // The layout size gives the advance in reference units; the pixel size gives the glyphs and the
  // ascent.
  TTF_Font* measure = fonts.Open(fontFile, boldFile, run.fontSize, run.bold, run.italic);
  TTF_Font* draw = fonts.Open(fontFile, boldFile, pixelSize, run.bold, run.italic);
  if (!measure || !draw) return nullptr;  // the font cache has said why

  RunTexture out;
  out.advance = FontCache::Width(measure, run.text);
  // Taken from the rounded size, not the requested scale: 30 / 20 gives 1.5 where 1.52 was asked
  // for.
  out.pixelsPerUnit = static_cast<float>(pixelSize) / static_cast<float>(run.fontSize);
  out.ascent = FontCache::Ascent(draw);
  out.lastUsed = frame_;
  const bool blank = run.text.find_first_not_of(" \t") == std::string::npos;
  if (!blank) {
    ++renders_;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(draw, run.text.c_str(), rgb);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    // The run is stored even so, with a null texture, so the error is not logged again while the
    // entry lives.
    if (!texture) {
      // SDL_ttf and SDL report through the same error text.
      Log::Error("Text: cannot draw \"{0}\": {1}", run.text, SDL_GetError());
    } else {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      out.texture = texture;
      out.width = surface->w;
      out.height = surface->h;
    }
    if (surface) SDL_FreeSurface(surface);
  }
  // Map nodes do not move, so adding other runs leaves this pointer valid.
  return &(runs_[key] = out);
}

size_t TextTextureCache::bytes() const {
  size_t total = 0;
  for (const auto& [key, run] : runs_) total += static_cast<size_t>(run.width) * static_cast<size_t>(run.height) * 4;
  return total;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  // Sweeps every 30th frame only: a run last used in frame 5 goes in frame 150, not 126.
  if (frame_ % 30 != 0) return;
  for (auto it = runs_.begin(); it != runs_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = runs_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Platform
