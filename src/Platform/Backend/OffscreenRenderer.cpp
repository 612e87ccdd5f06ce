/*
 * Owns a memory surface, a software renderer on it and a frame renderer on that, built in this
 * order and released in reverse; Draw fills the surface and Save writes out whatever was drawn
 * last.
 */
#include "Platform/Backend/OffscreenRenderer.h"

#include <SDL.h>

#include "Platform/Backend/ScreenshotWriter.h"

namespace Platform {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels cannot be drawn";
    return nullptr;
  }
  std::unique_ptr<OffscreenRenderer> out(new OffscreenRenderer());
  out->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (out->surface_) out->renderer_ = SDL_CreateSoftwareRenderer(out->surface_);
  // One check covers both steps, as a failed surface leaves the renderer null too; the destructor
  // then frees whichever was made.
  if (!out->renderer_) {
    error = std::string("no offscreen renderer: ") + SDL_GetError();
    return nullptr;
  }
  out->frame_ = std::make_unique<FrameRenderer>(out->renderer_);
  out->fit_ = ScreenFit::For(width, height);
  return out;
}

OffscreenRenderer::~OffscreenRenderer() {
  frame_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Draw() {
  frame_->Draw(fit_);
  // Flushes SDL's queued drawing into the surface, which Save reads directly.
  SDL_RenderPresent(renderer_);
}

bool OffscreenRenderer::Save(const std::filesystem::path& file, std::string& error) const {
  return ScreenshotWriter::Write(surface_, file, error);
}

}  // namespace Platform
