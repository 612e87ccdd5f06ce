/*
 * Implements the parts of an image that depend on its sprite: lookup by name, native size and the
 * rect to draw in. Each copes with a missing sprite, as an image without one is valid. DrawRect
 * narrows only what is drawn, while Graphic::Raycast goes on testing the whole rect.
 */
#include "Platform/UI/Image.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Platform {

REGISTER_TYPE(Image) {
  type.Property(
          "sprite", [](const Image& i) { return i.sprite(); },
          [](Image& i, AssetRef<Sprite> s) { i.SetSprite(std::move(s)); })
      .Property(
          "imageType", [](const Image& i) { return i.type(); }, [](Image& i, ImageType v) { i.SetType(v); })
      .Property(
          "fillMethod", [](const Image& i) { return i.fillMethod(); },
          [](Image& i, FillMethod v) { i.SetFillMethod(v); })
      .Property(
          "fillOrigin", [](const Image& i) { return i.fillOrigin(); }, [](Image& i, int v) { i.SetFillOrigin(v); })
      .Property(
          "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); })
      .Property(
          "preserveAspect", [](const Image& i) { return i.preserveAspect(); },
          [](Image& i, bool v) { i.SetPreserveAspect(v); })
      .Property(
          "mainTextureOffset", [](const Image& i) { return i.mainTextureOffset(); },
          [](Image& i, Vector2 v) { i.SetMainTextureOffset(v); })
      .Method("SetFillAmount", &Image::SetFillAmount)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetSprite(const std::string& name) {
  // An empty name asks for no sprite, so it is not reported as an error.
  if (name.empty()) {
    sprite_ = AssetRef<Sprite>();
    return;
  }
  AssetRef<Sprite> ref(name);
  if (!ref) {
    Log::Error("Image on {0}: sprite \"{1}\" not found", gameObject() ? gameObject()->Path() : std::string("?"), name);
    sprite_ = AssetRef<Sprite>();
    return;
  }
  sprite_ = std::move(ref);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const Sprite* s = sprite_.get();
  if (!rt || !s || s->pixelsPerUnit <= 0) return;
  // A sprite 64 pixels wide becomes 64 units wide at 100 pixels per unit and 128 at 50.
  float scale = 100.0f / s->pixelsPerUnit;
  // With both anchors at one point their span adds nothing, so the size delta is the full size of
  // the rect.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({s->width * scale, s->height * scale});
}

Rect Image::DrawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  const Sprite* s = sprite_.get();
  // Sizes of zero or less are returned unfitted, which also keeps the divisions below from
  // dividing by zero.
  if (!preserveAspect_ || !s || s->width <= 0 || s->height <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteAspect = s->width / s->height;
  float rectAspect = r.width / r.height;
  // Shrink one side, keeping the pivot's share of the removed space.
  RectTransform& t = *rt;
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    r.y += (r.height - h) * t.pivot().y;
    r.height = h;
  } else {
    float w = r.height * spriteAspect;
    // A square sprite in a 200 by 100 rect gets a width of 100. With pivot x at 0.5, half of the
    // 100 removed goes to the left, so x moves by 50; a pivot of 0 would leave it in place.
    r.x += (r.width - w) * t.pivot().x;
    r.width = w;
  }
  return r;
}

}  // namespace Platform
