#pragma once
// A transform laid out inside its parent's rectangle: anchors (fractions of
// the parent rect), pivot (fraction of its own rect), size delta and the
// anchored position of the pivot relative to the anchors.
#include <array>

#include "Platform/Core/Transform.h"

namespace Platform {

class RectTransform : public Transform {
  PLATFORM_OBJECT(RectTransform, Transform)

 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  // Sets the size along an axis keeping the anchors (0: width, 1: height).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in local space (origin at the pivot).
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetWorldCorners() const;
  // The smallest world-space rectangle that holds the corners.
  Rect WorldRect() const;

  // The local position follows from the anchors; setting it moves the
  // anchored position.
  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;

 private:
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{};
};

}  // namespace Platform
