#pragma once
// Styled runs of text rendered to textures (anti-aliased, in their colour:
// tinting a texture when drawing is slow in software; alpha is applied when
// drawing), one per (font, size, style, colour, text) at the canvas's pixel
// scale. Labels change rarely, so most frames draw only
// cached textures; a label being typed out makes one new texture a frame
// for its last line, and runs unused for a while are freed.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "Platform/Core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

struct TextRun;

class TextTextureCache {
 public:
  static constexpr int kKeepFrames = 120;

  struct RunTexture {
    SDL_Texture* texture = nullptr;  // null for a run with nothing to draw (spaces)
    int width = 0;                   // device pixels
    int height = 0;
    float pixelsPerUnit = 1;  // device pixels per reference unit it was made at
    float ascent = 0;         // baseline below the texture's top, device pixels
    float advance = 0;        // reference units, as the layout measured the run
    int64_t lastUsed = 0;
  };

  explicit TextTextureCache(SDL_Renderer* renderer);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // The run drawn with the label's fonts at `pixelsPerUnit` device pixels
  // per reference unit, in `color` (its alpha is ignored); null when no
  // font opens.
  const RunTexture* Get(const TextRun& run, const std::string& fontFile, const std::string& boldFile,
                        float pixelsPerUnit, Color color);
  // Counts a frame; frees runs unused for kKeepFrames frames.
  void EndFrame();
  void Clear();

  size_t count() const { return runs_.size(); }
  // Pixel memory of the textures held, in bytes (four a pixel).
  size_t bytes() const;
  int64_t renders() const { return renders_; }

 private:
  using Key = std::tuple<std::string, std::string, int, int, bool, bool, uint32_t, std::string>;
  SDL_Renderer* renderer_;
  std::map<Key, RunTexture> runs_;
  int64_t frame_ = 0;
  int64_t renders_ = 0;
};

}  // namespace Platform
