#pragma once
// A frame renderer drawing into memory: SDL's software renderer on a
// surface. It needs no display, no window and no video driver, so headless
// runs, tests and benchmarks draw the same way on any machine.
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Backend/FrameRenderer.h"
#include "Platform/Backend/ScreenFit.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Platform {

class OffscreenRenderer {
 public:
  // A picture of `width` x `height` pixels; null (with `error`) when SDL
  // cannot make one.
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws the loaded scenes, letterboxed into the surface.
  void Draw();
  bool Save(const std::filesystem::path& file, std::string& error) const;

  // RGBA32 pixels of the last frame.
  SDL_Surface* surface() const { return surface_; }
  const ScreenFit& fit() const { return fit_; }
  FrameRenderer& frame() { return *frame_; }

 private:
  OffscreenRenderer() = default;

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  ScreenFit fit_;
};

}  // namespace Platform
