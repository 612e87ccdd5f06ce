#pragma once
// A sprite (or a plain colour rectangle when there is none), optionally
// filled partly: horizontally, vertically or radially by fillAmount. The
// texture offset shifts a simple image's sprite inside its rect, wrapping
// around (offset x to the left, y downwards, in sprite widths and heights),
// as a scrolling background needs.
#include "Platform/Resources/AssetRef.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Sprite.h"

namespace Platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  PLATFORM_OBJECT(Image, Graphic)

 public:
  const AssetRef<Sprite>& sprite() const { return sprite_; }
  void SetSprite(AssetRef<Sprite> sprite) { sprite_ = std::move(sprite); }
  // By resource name; a missing sprite is reported and leaves none.
  void SetSprite(const std::string& name);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // Where the fill starts, per method: horizontal 0 left, 1 right; vertical
  // 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  Vector2 mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }

  // Sizes the rect to the sprite's native size.
  void SetNativeSize();
  // The local rect the sprite is drawn in: the whole rect, or the largest
  // centred part of it with the sprite's aspect ratio.
  Rect DrawRect() const;

 private:
  AssetRef<Sprite> sprite_;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  Vector2 mainTextureOffset_{};
};

}  // namespace Platform

REFLECT_ENUM(Platform::ImageType, {"Simple", 0}, {"Filled", 1})
REFLECT_ENUM(Platform::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2})
