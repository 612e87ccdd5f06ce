#pragma once
// Draws a frame of the loaded scenes on an SDL renderer: the whole output
// black (the letterbox bars), the main camera's background and its sprite
// renderers inside the picture, then every canvas back to front with its
// graphics in drawing order (CanvasRenderList), each clipped to the picture
// and to its masks. Canvases of both render modes are drawn in reference
// space, where they are also hit by the pointer.
//
// Images: the sprite (or the colour alone) stretched over the rect, or its
// aspect-kept part, shifted and wrapped by the texture offset; Filled
// images show the fillAmount part (horizontal, vertical, or a radial 360
// sweep clockwise from the fillOrigin side, drawn as a triangle fan). Labels: the laid-out lines, each run in its own
// colour, size and weight, drawn with the label's transform (so scale
// tweens scale the text). Sprites and text are tinted by the effective
// colour (colour x tint x canvas-group alpha).
#include <cstdint>

#include "Platform/Backend/ScreenFit.h"
#include "Platform/Backend/TextTextureCache.h"
#include "Platform/Backend/TextureCache.h"
#include "Platform/Core/Math.h"
#include "Platform/UI/CanvasRenderList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FPoint;
struct SDL_Rect;

namespace Platform {

class Camera;
class Image;
class Text;

class FrameRenderer {
 public:
  struct Stats {
    int sprites = 0;   // world sprite renderers drawn
    int graphics = 0;  // UI graphics drawn
    int textRuns = 0;  // runs of text drawn
  };

  explicit FrameRenderer(SDL_Renderer* renderer);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws the frame into the renderer's output as `fit` places the picture
  // (Screen is made the picture's size first). Does not present.
  void Draw(const ScreenFit& fit);

  const Stats& stats() const { return stats_; }
  TextureCache& textures() { return textures_; }
  TextTextureCache& texts() { return texts_; }

 private:
  struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture space: v downwards
  };

  void DrawWorld(const Camera& camera);
  void DrawItem(const CanvasRenderList::Item& item);
  void DrawImage(const CanvasRenderList::Item& item, const Image& image);
  void DrawText(const CanvasRenderList::Item& item, const Text& text);
  // Corners in drawable pixels: bottom-left, top-left, top-right, bottom-right.
  // An opaque texture drawn at full alpha is copied without blending.
  void DrawQuad(SDL_Texture* texture, const SDL_FPoint* corners, UvRect uv, bool flipX, bool flipY, Color color,
                bool opaque = false);
  // A simple image whose texture offset is not whole: the sprite shifted
  // by (ox, oy) in [0, 1) and wrapped around inside `part`.
  void DrawWrapped(SDL_Texture* texture, const SDL_FPoint* corners, Rect part, float ox, float oy, Color color,
                   bool opaque);
  void DrawRadial(SDL_Texture* texture, const SDL_FPoint* corners, Rect part, int origin, float amount, Color color);
  // False when nothing of the item can show.
  bool SetClip(const std::optional<Rect>& clip);
  SDL_FPoint ToDrawable(Vector2 reference) const;

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextTextureCache texts_;
  Stats stats_;
  ScreenFit fit_;
  float scale_ = 1;         // device pixels per reference unit
  float screenHeight_ = 1;  // the picture's height in device pixels
};

}  // namespace Platform
