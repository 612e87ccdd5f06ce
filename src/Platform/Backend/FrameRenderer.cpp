/*
 * Draws one frame through SDL: black everywhere, then the camera's background and world sprites,
 * then the canvases on top. Draw stores the fit, scale and screen height first, and ToDrawable and
 * SetClip depend on them, so the other drawing methods work only within a Draw call. Sprites,
 * images and text runs are each reduced to four corners, in the order bottom-left, top-left,
 * top-right, bottom-right, and meet in DrawQuad; radial fills build their own triangles instead.
 * Reference and world space have y upwards, while drawable pixels and texture coordinates have it
 * downwards, so y is flipped on the way.
 */
#include "Platform/Backend/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Rendering/WorldRenderList.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Text.h"

namespace Platform {

namespace {

// In drawable pixels. Corners this close count as aligned, so float rounding in a transform does
// not push an upright quad off the rect path.
constexpr float kAxisEpsilon = 0.01f;

// Clamping comes first, so a value outside 0 to 1 cannot wrap round in the byte; 0.5 gives 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point at (u, v) of a parallelogram given by its bottom-left, top-left
// and bottom-right corners (u to the right, v upwards).
SDL_FPoint At(const SDL_FPoint* c, float u, float v) {
  // Corner 2 is not read, since in a parallelogram it follows from the other three: (1, 1) gives
  // c[3] + c[1] - c[0].
  return {c[0].x + (c[3].x - c[0].x) * u + (c[1].x - c[0].x) * v,
          c[0].y + (c[3].y - c[0].y) * u + (c[1].y - c[0].y) * v};
}

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  float dx = std::cos(a), dy = std::sin(a);
  // Stretches the direction until its larger part is 0.5, the distance to the side. At 0 degrees
  // the result is (1, 0.5), at 45 degrees the corner (1, 1). Sine and cosine are never both 0, so
  // the division holds.
  float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * k, 0.5f + dy * k};
}

// An upright rect with each edge rounded to the nearest pixel. SDL turns a
// float rect into pixels by cutting its position and its size apart, so two
// shapes that share an edge (a fill beside a round corner) could end a pixel
// apart; edges rounded on their own always meet. Nothing drawn vanishes: a
// rect thinner than a pixel keeps one.
SDL_FRect SnapToPixels(SDL_FRect r) {
  // A right edge at 15.7 and a neighbour's left edge at 15.7 both become 16, whatever the two
  // widths are.
  float x0 = std::round(r.x), y0 = std::round(r.y);
  float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  if (x1 <= x0) x1 = x0 + 1;
  if (y1 <= y0) y1 = y0 + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), texts_(renderer) {}

FrameRenderer::~FrameRenderer() = default;

SDL_FPoint FrameRenderer::ToDrawable(Vector2 reference) const {
  // With the fit at (10, 0), scale 2 and a screen height of 1000, reference (5, 100) lands on (20,
  // 800).
  return {static_cast<float>(fit_.x) + reference.x * scale_,
          static_cast<float>(fit_.y) + screenHeight_ - reference.y * scale_};
}

void FrameRenderer::Draw(const ScreenFit& fit) {
  // The scale and height below are read from the global screen state, so the fit has to be applied
  // to it first.
  fit.ApplyToScreen();
  fit_ = fit;
  scale_ = Canvas::ScreenScaleFactor();
  screenHeight_ = static_cast<float>(Screen::height());
  stats_ = {};

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The clear covers the whole target, which leaves the bars around the picture black; the
  // background colour below fills only the picture.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);

  // Without a main camera the picture stays black and no sprites are drawn, but the canvases still
  // are.
  if (const Camera* camera = Camera::main()) {
    SDL_Color bg = ToSdl(camera->backgroundColor());
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_Rect picture{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderFillRect(renderer_, &picture);
    DrawWorld(*camera);
  }

  for (const auto& batch : CanvasRenderList::Collect(true))
    for (const auto& item : batch.items) DrawItem(item);

  SDL_RenderSetClipRect(renderer_, nullptr);
  textures_.EndFrame();
  texts_.EndFrame();
}

// Limits drawing to the picture and, if given, to the graphic's own clip within it. Returns false
// when nothing is left; SDL's clip then keeps its earlier value, so the caller must not draw.
bool FrameRenderer::SetClip(const std::optional<Rect>& clip) {
  float x0 = static_cast<float>(fit_.x), y0 = static_cast<float>(fit_.y);
  float x1 = x0 + static_cast<float>(fit_.width), y1 = y0 + static_cast<float>(fit_.height);
  if (clip) {
    // The top-left corner is at y + height in reference space and becomes the smaller y in
    // drawable pixels.
    SDL_FPoint a = ToDrawable({clip->x, clip->y + clip->height});
    SDL_FPoint b = ToDrawable({clip->x + clip->width, clip->y});
    x0 = std::max(x0, a.x);
    y0 = std::max(y0, a.y);
    x1 = std::min(x1, b.x);
    y1 = std::min(y1, b.y);
  }
  SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
  // The size comes from the rounded edges: 10.4 to 20.6 gives 10 to 21, so 11 pixels, where
  // rounding the width of 10.2 would give 10.
  r.w = static_cast<int>(std::lround(x1)) - r.x;
  r.h = static_cast<int>(std::lround(y1)) - r.y;
  if (r.w <= 0 || r.h <= 0) return false;
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

void FrameRenderer::DrawWorld(const Camera& camera) {
  const Rect view = camera.ViewRect();
  // Written as a negation so that NaN is refused along with zero and negative sizes; the mapping
  // below divides by both.
  if (!(view.width > 0 && view.height > 0)) return;
  // Keeps sprites that reach beyond the view from painting over the bars.
  SetClip(std::nullopt);
  // Stretches the view over the picture, each axis on its own. With a view 10 wide from x -5 and a
  // picture 500 wide, world x 0 lands 250 pixels into the picture.
  auto toDrawable = [&](Vector2 p) -> SDL_FPoint {
    return {static_cast<float>(fit_.x) + (p.x - view.x) / view.width * static_cast<float>(fit_.width),
            static_cast<float>(fit_.y) + (view.y + view.height - p.y) / view.height * static_cast<float>(fit_.height)};
  };
  for (const auto& item : WorldRenderList::Collect(&camera)) {
    const Renderer* r = item.renderer.get();
    if (!r || !item.sprite) continue;
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = toDrawable(item.corners[static_cast<size_t>(i)]);
    // The size asked for is the length of the quad's edges, so rotating a sprite does not change
    // it as a bounding box would.
    const TextureCache::Picture* picture =
        textures_.Get(*item.sprite, Distance(corners[0], corners[3]), Distance(corners[0], corners[1]), r);
    if (!picture) continue;
    DrawQuad(picture->texture, corners, {}, item.flipX, item.flipY, item.color, picture->opaque);
    ++stats_.sprites;
  }
}

void FrameRenderer::DrawItem(const CanvasRenderList::Item& item) {
  const Graphic* graphic = item.graphic.get();
  // The clip is set for each item before its type is looked at, so it cannot inherit the clip of
  // the item before.
  if (!graphic || !SetClip(item.clip)) return;
  if (auto* image = dynamic_cast<const Image*>(graphic))
    DrawImage(item, *image);
  else if (auto* text = dynamic_cast<const Text*>(graphic))
    DrawText(item, *text);
}

void FrameRenderer::DrawImage(const CanvasRenderList::Item& item, const Image& image) {
  RectTransform* rt = image.rectTransform();
  if (!rt) return;
  const Rect rect = rt->rect();
  // The fractions below divide by both sizes; the negated test stops NaN too.
  if (!(rect.width > 0 && rect.height > 0)) return;
  SDL_FPoint corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ToDrawable(item.corners[static_cast<size_t>(i)]);

  // The drawn part of the rect (the aspect-kept part, when asked for), as
  // fractions of the rect.
  const Rect draw = image.DrawRect();
  // A 100 by 100 part centred in a 200 by 100 rect becomes x 0.25, y 0, width 0.5, height 1.
  Rect part{(draw.x - rect.x) / rect.width, (draw.y - rect.y) / rect.height, draw.width / rect.width,
            draw.height / rect.height};

  SDL_Texture* texture = nullptr;
  bool opaque = false;
  // An image without a sprite goes on with no texture and is drawn as a plain fill in its colour.
  if (const Sprite* sprite = image.sprite().get()) {
    const TextureCache::Picture* picture = textures_.Get(*sprite, Distance(corners[0], corners[3]) * part.width,
                                                         Distance(corners[0], corners[1]) * part.height, &image);
    // A sprite whose picture cannot be had draws nothing, rather than showing as a solid block.
    if (!picture) return;
    texture = picture->texture;
    opaque = picture->opaque;
  }

  UvRect uv;
  if (image.type() == ImageType::Filled && image.fillAmount() < 1) {
    const float amount = image.fillAmount();
    if (!(amount > 0)) return;
    const int origin = image.fillOrigin();
    switch (image.fillMethod()) {
      case FillMethod::Horizontal:
        // The quad and the texture range shrink together, so the fill uncovers the picture instead
        // of squeezing it. With origin 1 the right side stays: at 0.25 the part starts 0.75 of the
        // way across and u runs from 0.75 to 1.
        if (origin == 1) {
          part.x += part.width * (1 - amount);
          uv.u0 = 1 - amount;
        } else {
          uv.u1 = amount;
        }
        part.width *= amount;
        break;
      case FillMethod::Vertical:
        // Origin 1 keeps the top. As v counts down from the top of the texture, an amount of 0.25
        // shows v 0 to 0.25 there, and 0.75 to 1 when the bottom is kept.
        if (origin == 1) {
          part.y += part.height * (1 - amount);
          uv.v1 = amount;
        } else {
          uv.v0 = 1 - amount;
        }
        part.height *= amount;
        break;
      case FillMethod::Radial360:
        DrawRadial(texture, corners, part, origin, amount, item.color);
        ++stats_.graphics;
        return;
    }
  }
  const Vector2 offset = image.mainTextureOffset();
  // Brings an offset into the range from 0 up to 1, negative ones too: -0.25 becomes 0.75.
  const float ox = offset.x - std::floor(offset.x), oy = offset.y - std::floor(offset.y);
  // Only simple images with a texture wrap; for the rest the offset has no effect.
  if (texture && image.type() == ImageType::Simple && (ox > 0 || oy > 0)) {
    DrawWrapped(texture, corners, part, ox, oy, item.color, opaque);
    ++stats_.graphics;
    return;
  }
  SDL_FPoint quad[4] = {At(corners, part.x, part.y), At(corners, part.x, part.y + part.height),
                        At(corners, part.x + part.width, part.y + part.height),
                        At(corners, part.x + part.width, part.y)};
  DrawQuad(texture, quad, uv, false, false, item.color, opaque);
  ++stats_.graphics;
}

void FrameRenderer::DrawWrapped(SDL_Texture* texture, const SDL_FPoint* corners, Rect part, float ox, float oy,
                                Color color, bool opaque) {
  // The texture point at rect fraction f is (f + offset) mod 1: at most two
  // pieces across and two up, each a plain quad of part of the texture.
  struct Span {
    float from, to, t0, t1;
  };
  // With ox 0.25, the first 0.75 of the rect shows the texture from 0.25 to 1, and the last
  // quarter shows 0 to 0.25.
  const Span across[2] = {{0, 1 - ox, ox, 1}, {1 - ox, 1, 0, ox}};
  const Span up[2] = {{0, 1 - oy, oy, 1}, {1 - oy, 1, 0, oy}};  // texture fractions upwards
  for (const Span& x : across) {
    // An offset of 0 on this axis makes the second span empty.
    if (!(x.to > x.from)) continue;
    for (const Span& y : up) {
      if (!(y.to > y.from)) continue;
      const float x0 = part.x + part.width * x.from, x1 = part.x + part.width * x.to;
      const float y0 = part.y + part.height * y.from, y1 = part.y + part.height * y.to;
      SDL_FPoint quad[4] = {At(corners, x0, y0), At(corners, x0, y1), At(corners, x1, y1), At(corners, x1, y0)};
      // The spans count v upwards and UvRect downwards, so the upper end t1 becomes the top edge,
      // 1 - t1.
      DrawQuad(texture, quad, UvRect{x.t0, 1 - y.t1, x.t1, 1 - y.t0}, false, false, color, opaque);
    }
  }
}

// Builds a fan of triangles from the centre of the part to the points where the swept angles meet
// its edge.
void FrameRenderer::DrawRadial(SDL_Texture* texture, const SDL_FPoint* corners, Rect part, int origin, float amount,
                               Color color) {
  // Clockwise from the origin side: 0 bottom, 1 right, 2 top, 3 left.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  // The clamp keeps an origin outside 0 to 3 from reading past the table.
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float end = start - 360 * amount;
  // Origin 2 with amount 0.25 sweeps from 90 down to 0 and passes the corner at 45, so the points
  // are top middle, top right corner and right middle. The small margins keep a corner that
  // coincides with an end from being added twice.
  std::vector<float> angles{start};
  // The square's corners passed on the way keep the edge straight.
  for (float corner = std::floor((start - 45 - 1e-4f) / 90) * 90 + 45; corner > end + 1e-4f; corner -= 90)
    angles.push_back(corner);
  angles.push_back(end);

  const SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex> vertices;
  auto add = [&](Vector2 p) {
    SDL_FPoint at = At(corners, part.x + p.x * part.width, part.y + p.y * part.height);
    // The texture point follows the position in the whole part, so the sweep uncovers a picture
    // that stays still; v is flipped because p.y counts upwards.
    vertices.push_back({at, c, {p.x, 1 - p.y}});
  };
  add({0.5f, 0.5f});
  for (float a : angles) add(SquareEdge(a));
  std::vector<int> indices;
  // Vertex 0 is the centre. Three edge points give the triangles 0 1 2 and 0 2 3.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// Draws four corners in the overview's order along one of two paths: an upright quad becomes a
// rect fill or copy, and anything else becomes two triangles. `opaque` tells that the picture
// itself has no see-through pixels.
void FrameRenderer::DrawQuad(SDL_Texture* texture, const SDL_FPoint* c, UvRect uv, bool flipX, bool flipY, Color color,
                             bool opaque) {
  const SDL_Color sdl = ToSdl(color);
  if (sdl.a == 0) return;
  // Blending can be left out only if both the picture and the tint are fully opaque.
  if (texture) SDL_SetTextureBlendMode(texture, opaque && sdl.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // A half turn still passes as upright and shows up as a mirror on both axes; a quarter turn does
  // not pass and goes to the triangles.
  const bool upright = std::fabs(c[0].x - c[1].x) < kAxisEpsilon && std::fabs(c[2].x - c[3].x) < kAxisEpsilon &&
                       std::fabs(c[1].y - c[2].y) < kAxisEpsilon && std::fabs(c[0].y - c[3].y) < kAxisEpsilon;
  if (upright) {
    // A mirrored transform shows as corners in the other order.
    const bool mirrorX = flipX != (c[2].x < c[1].x);
    // The inequality works as an exclusive or, so a flipped sprite in a mirrored transform comes
    // out unflipped. With y downwards, a top corner below the bottom one means upside down.
    const bool mirrorY = flipY != (c[1].y > c[0].y);
    SDL_FRect dst{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x),
                  std::fabs(c[0].y - c[2].y)};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture) {
      dst = SnapToPixels(dst);
      // An opaque fill needs no blending, and in software it is far cheaper.
      SDL_SetRenderDrawBlendMode(renderer_, sdl.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, sdl.r, sdl.g, sdl.b, sdl.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Edges are rounded to texels, not sizes, so two pieces of a wrapped image that meet at 25.5
    // both use 26 and neither repeat nor skip a column.
    SDL_Rect src{static_cast<int>(std::lround(uv.u0 * w)), static_cast<int>(std::lround(uv.v0 * h)), 0, 0};
    src.w = static_cast<int>(std::lround(uv.u1 * w)) - src.x;
    src.h = static_cast<int>(std::lround(uv.v1 * h)) - src.y;
    // A thin slice of a fill or wrap can round to no texels at all.
    if (src.w <= 0 || src.h <= 0) return;
    // Within a pixel of the picture's own size: copy it pixel for pixel
    // (sharper, and in software many times cheaper than scaling).
    if (std::fabs(dst.w - static_cast<float>(src.w)) < 1 && std::fabs(dst.h - static_cast<float>(src.h)) < 1) {
      // The size difference is split between both sides: a target at 10.2, 99.6 wide, with a 100
      // pixel source moves to 10.
      dst = {std::round(dst.x + (dst.w - static_cast<float>(src.w)) / 2),
             std::round(dst.y + (dst.h - static_cast<float>(src.h)) / 2), static_cast<float>(src.w),
             static_cast<float>(src.h)};
    } else {
      dst = SnapToPixels(dst);
    }
    // Set on each draw because the texture keeps its modulation from one use to the next.
    SDL_SetTextureColorMod(texture, sdl.r, sdl.g, sdl.b);
    SDL_SetTextureAlphaMod(texture, sdl.a);
    if (!mirrorX && !mirrorY) {
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
      int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  // The corners already carry any mirroring of the transform here, so only the flip flags swap the
  // texture's ends.
  float u0 = flipX ? uv.u1 : uv.u0, u1 = flipX ? uv.u0 : uv.u1;
  float v0 = flipY ? uv.v1 : uv.v0, v1 = flipY ? uv.v0 : uv.v1;
  SDL_Vertex v[4] = {{c[0], sdl, {u0, v1}}, {c[1], sdl, {u0, v0}}, {c[2], sdl, {u1, v0}}, {c[3], sdl, {u1, v1}}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  // This mode is for a quad without a texture; a textured one uses the mode set on the texture at
  // the top.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void FrameRenderer::DrawText(const CanvasRenderList::Item& item, const Text& text) {
  RectTransform* rt = text.rectTransform();
  if (!rt) return;
  const std::vector<TextLine>& lines = text.LayoutLines();
  if (lines.empty()) return;
  const Rect rect = rt->rect();
  const Affine2D toWorld = rt->LocalToWorld();
  const std::string fontFile = text.fontFile(), boldFile = text.boldFontFile();
  // Only lines that can show get textures: a label with pages of text
  // beyond the window costs layout, not memory.
  SDL_Rect visible{fit_.x, fit_.y, fit_.width, fit_.height};
  // DrawItem has set the clip by now, so this narrows the test to the part of the picture where
  // the label may show.
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &visible);
  // Compares the box around the line's four transformed corners with the visible area. For a
  // rotated label the box is larger than the line, so a hidden line may pass, but a line that
  // shows is not dropped.
  auto showing = [&](const TextLine& line) {
    const float top = rect.y + rect.height - line.y, bottom = top - line.height;
    const float left = rect.x + line.x, right = left + line.width;
    SDL_FPoint c[4] = {ToDrawable(toWorld.Apply({left, bottom})), ToDrawable(toWorld.Apply({left, top})),
                       ToDrawable(toWorld.Apply({right, top})), ToDrawable(toWorld.Apply({right, bottom}))};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const SDL_FPoint& p : c) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    return x1 >= static_cast<float>(visible.x) && x0 <= static_cast<float>(visible.x + visible.w) &&
           y1 >= static_cast<float>(visible.y) && y0 <= static_cast<float>(visible.y + visible.h);
  };
  bool drewAny = false;
  for (const TextLine& line : lines) {
    if (!showing(line)) continue;
    // Line positions count down from the top of the rect: with the top at 100, line y 20 and
    // ascent 15, the baseline is at 65.
    const float baseline = rect.y + rect.height - line.y - line.ascent;
    float x = rect.x + line.x;
    for (const TextRun& run : line.runs) {
      // A run with its own colour still fades with the label: alpha 0.5 in a label at 0.5 gives
      // 0.25.
      const Color color = run.color ? run.color->WithAlpha(run.color->a * item.color.a) : item.color;
      const TextTextureCache::RunTexture* t = texts_.Get(run, fontFile, boldFile, scale_, color);
      // Ends the whole label, because without the run's advance the place of the next one is
      // unknown.
      if (!t) return;
      // A run may have no texture and still move x on by its advance.
      if (t->texture) {
        // Brings texture pixels back to layout units: 60 pixels at 2 per unit are 30 wide.
        const float k = t->pixelsPerUnit;
        const float top = baseline + t->ascent / k;
        const float w = static_cast<float>(t->width) / k, h = static_cast<float>(t->height) / k;
        SDL_FPoint corners[4] = {ToDrawable(toWorld.Apply({x, top - h})), ToDrawable(toWorld.Apply({x, top})),
                                 ToDrawable(toWorld.Apply({x + w, top})), ToDrawable(toWorld.Apply({x + w, top - h}))};
        // The run's colour already went into Get, so the quad is tinted white and adds only the
        // alpha.
        DrawQuad(t->texture, corners, {}, false, false, Color::White().WithAlpha(color.a));
        ++stats_.textRuns;
        drewAny = true;
      }
      x += t->advance;
    }
  }
  // A label counts as one graphic however many runs it drew.
  if (drewAny) ++stats_.graphics;
}

}  // namespace Platform
