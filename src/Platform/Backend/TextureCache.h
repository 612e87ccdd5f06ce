#pragma once
// Sprite pictures as textures of one renderer. A PNG is decoded once. An SVG
// is rasterised at the size it is drawn at, so it is sharp and (in software)
// copied without scaling. While a graphic's size changes from frame to frame
// (a scale tween), its sizes are rounded up to a ladder 2^(1/8) (about 9 %)
// apart and drawn scaled down from there: an animation costs a few
// rasterisations, not one a frame. Pictures unused for a while are freed. A
// file that does not decode is reported once and drawn as nothing.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class Sprite;

class TextureCache {
 public:
  static constexpr int kMaxSide = 4096;
  static constexpr int kKeepFrames = 300;

  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: drawn without blending
    int64_t lastUsed = 0;
  };

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's picture for drawing at about `pixelWidth` x `pixelHeight`
  // device pixels by `drawer` (the graphic or renderer, to tell a size that
  // moves from one that stays); null when its file does not decode.
  const Picture* Get(const Sprite& sprite, float pixelWidth, float pixelHeight, const void* drawer = nullptr);
  // Counts a frame; frees pictures unused for kKeepFrames frames.
  void EndFrame();
  void Clear();

  size_t count() const { return pictures_.size(); }
  // Decodes and rasterisations so far.
  int64_t decodes() const { return decodes_; }

  // The width an SVG of natural size `natural` is rasterised at to be drawn
  // at `pixels`: the ladder step at or above the larger of the two ratios,
  // at most kMaxSide on the longer side, at least 1.
  static int SvgRasterWidth(float naturalWidth, float naturalHeight, float pixelWidth, float pixelHeight);
  // The same without the ladder: the width that covers `pixels` exactly.
  static int SvgExactWidth(float naturalWidth, float naturalHeight, float pixelWidth, float pixelHeight);

 private:
  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, int>, Picture> pictures_;  // (file, raster width; 0 for PNG)
  std::set<std::string> failed_;
  struct LastSize {
    int width = 0;
    int64_t frame = -2;
  };
  std::map<std::pair<const void*, std::string>, LastSize> lastSizes_;  // per drawer and file
  int64_t frame_ = 0;
  int64_t decodes_ = 0;
};

}  // namespace Platform
