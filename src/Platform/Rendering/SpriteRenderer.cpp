/*
 * Turns a sprite's pixel size and its object's transform into world geometry, and registers the
 * sprite, colour and flips as named properties. The results build on each other: size() feeds
 * GetWorldCorners(), which feeds bounds(), so without a usable sprite all four corners fall on one
 * point. Flips are only stored here and do not move the corners.
 */
#include "Platform/Rendering/SpriteRenderer.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"

namespace Platform {

REGISTER_TYPE(SpriteRenderer) {
  type.Property(
          "sprite", [](const SpriteRenderer& r) { return r.sprite(); },
          [](SpriteRenderer& r, AssetRef<Sprite> s) { r.SetSprite(std::move(s)); })
      .Property(
          "color", [](const SpriteRenderer& r) { return r.color(); }, [](SpriteRenderer& r, Color c) { r.SetColor(c); })
      .Property(
          "flipX", [](const SpriteRenderer& r) { return r.flipX(); }, [](SpriteRenderer& r, bool v) { r.SetFlipX(v); })
      .Property(
          "flipY", [](const SpriteRenderer& r) { return r.flipY(); }, [](SpriteRenderer& r, bool v) { r.SetFlipY(v); });
}

void SpriteRenderer::SetSprite(const std::string& name) {
  if (name.empty()) {
    sprite_ = AssetRef<Sprite>();
    return;
  }
  AssetRef<Sprite> ref(name);
  if (!ref) {
    Log::Error("SpriteRenderer on {0}: sprite \"{1}\" not found",
               gameObject() ? gameObject()->Path() : std::string("?"), name);
    sprite_ = AssetRef<Sprite>();
    return;
  }
  sprite_ = std::move(ref);
}

Vector2 SpriteRenderer::size() const {
  const Sprite* s = sprite_.get();
  // The negated test refuses a NaN as well as zero and negative values. A 200 by 100 sprite at 100
  // pixels per unit gives 2 by 1.
  if (!s || !(s->pixelsPerUnit > 0)) return {};
  return {s->width / s->pixelsPerUnit, s->height / s->pixelsPerUnit};
}

std::array<Vector2, 4> SpriteRenderer::GetWorldCorners() const {
  Vector2 half = size() / 2;
  const Affine2D m = transform()->LocalToWorld();
  return {m.Apply({-half.x, -half.y}), m.Apply({-half.x, half.y}), m.Apply({half.x, half.y}),
          m.Apply({half.x, -half.y})};
}

Rect SpriteRenderer::bounds() const {
  auto c = GetWorldCorners();
  // Starting from a corner instead of zero keeps the world origin out of the result. A 2 by 1
  // sprite turned 90 degrees gets bounds 1 wide and 2 high.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Platform
