#pragma once
// Base of everything drawn on a canvas. Its drawing order is the depth-first
// order of the hierarchy under its canvas (later draws on top), taken from
// the tree whenever a list is built, so reordering siblings or moving an
// object to another parent needs no bookkeeping.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/RectTransform.h"

namespace Platform {

class Canvas;

// A component on a graphic or one of its ancestors that may refuse a
// pointer at a point (canvas groups that do not block, masks, alpha tests).
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 point) const = 0;
};

class Graphic : public Behaviour {
  PLATFORM_OBJECT(Graphic, Behaviour)

 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The state tint of a selectable (button states), multiplied with the
  // colour. Kept apart from the colour so that colour tweens and state
  // changes never overwrite each other.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // Null when the object has a plain Transform (reported once).
  RectTransform* rectTransform() const;
  // The nearest canvas at or above this object, or null.
  Canvas* canvas() const;

  // Own alpha x tint alpha x the enclosing canvas groups' alpha.
  float EffectiveAlpha() const;
  // Colour x tint, with the effective alpha.
  Color EffectiveColor() const;

  // Whether a pointer at `point` (canvas world space) lands on this graphic:
  // inside its rect and accepted by every raycast filter above it. The
  // raycast-target flag and the enabled state are the caller's to check.
  virtual bool Raycast(Vector2 point) const;

  void Awake() override;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
  mutable bool reportedTransform_ = false;
};

}  // namespace Platform
