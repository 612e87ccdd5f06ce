#pragma once
// A sprite drawn in the world through the camera (hidden-object and puzzle
// scenes). Its size in world units is the sprite's pixel size divided by
// the sprite's pixelsPerUnit, times the object's scale; the pivot is the
// sprite's centre, at the object's position.
#include <array>
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/UI/Sprite.h"

namespace Platform {

class SpriteRenderer : public Renderer {
  PLATFORM_OBJECT(SpriteRenderer, Renderer)

 public:
  const AssetRef<Sprite>& sprite() const { return sprite_; }
  void SetSprite(AssetRef<Sprite> sprite) { sprite_ = std::move(sprite); }
  // By resource name; a missing sprite is reported and leaves none.
  void SetSprite(const std::string& name);
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool value) { flipX_ = value; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool value) { flipY_ = value; }

  // The sprite's size in its object's local units; zero without a sprite.
  Vector2 size() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetWorldCorners() const;
  // The smallest world rectangle holding the corners.
  Rect bounds() const;

 private:
  AssetRef<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace Platform
