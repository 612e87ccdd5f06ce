/*
 * Derives size and position from the parent's rectangle on demand. Nothing is cached: a call to
 * rect() climbs through the chain of RectTransform parents, so a change of anchors or size above
 * shows at the next read.
 */
#include "Platform/Core/RectTransform.h"

#include "Platform/Core/GameObject.h"

namespace Platform {

REGISTER_TYPE(RectTransform) {
  // Here localPosition is computed, and setting it rewrites anchoredPosition, so the anchored
  // values are the ones registered.
  type.Exclude("localPosition")
      .Property(
          "anchorMin", [](const RectTransform& t) { return t.anchorMin(); },
          [](RectTransform& t, Vector2 v) { t.SetAnchorMin(v); })
      .Property(
          "anchorMax", [](const RectTransform& t) { return t.anchorMax(); },
          [](RectTransform& t, Vector2 v) { t.SetAnchorMax(v); })
      .Property(
          "pivot", [](const RectTransform& t) { return t.pivot(); }, [](RectTransform& t, Vector2 v) { t.SetPivot(v); })
      .Property(
          "sizeDelta", [](const RectTransform& t) { return t.sizeDelta(); },
          [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); })
      .Property(
          "anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition(); },
          [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); });
}

namespace {
Rect ParentRect(const RectTransform& self) {
  Transform* p = self.parent();
  if (auto* pr = dynamic_cast<RectTransform*>(p)) return pr->rect();
  // Under a plain Transform or no parent the rectangle is empty: anchors have no effect and the
  // size equals sizeDelta.
  return {};
}
}  // namespace

// Parent width 800, anchors 0.25 to 0.75 and sizeDelta 100 give 800 * 0.5 + 100 = 500; with pivot
// 0.5, x is -250.
Rect RectTransform::rect() const {
  Rect parent = ParentRect(*this);
  Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot picks a point between the anchors. For anchors 0 to 0.5 and pivot 0.5 that is 0.25; in
// a parent from x -400 with width 800 it lies at -200.
Vector2 RectTransform::AnchorReference() const {
  Rect parent = ParentRect(*this);
  Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vector3 RectTransform::localPosition() const {
  Vector2 p = AnchorReference() + anchoredPosition_;
  // Only z comes from the stored base position.
  return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  anchoredPosition_ = Vector2{p.x, p.y} - AnchorReference();
  localPosition_.z = p.z;
}

// Inverts the size formula of rect(): a width of 500 over a 400 wide anchor span stores 100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect parent = ParentRect(*this);
  if (axis == 0)
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Affine2D m = LocalToWorld();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
          m.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::WorldRect() const { return Rect::Bounds(GetWorldCorners()); }

}  // namespace Platform
