#pragma once
// Clips its subtree to its own rect: what lies outside is neither drawn
// (the render list carries the clip rect) nor hit by the pointer. Scroll
// view viewports carry one.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

class RectMask2D : public Behaviour, public IRaycastFilter {
  PLATFORM_OBJECT(RectMask2D, Behaviour)

 public:
  // The clip in canvas world space (the bounds of the rect's corners); an
  // empty rect without a RectTransform.
  Rect ClipRect() const;
  bool IsRaycastLocationValid(Vector2 point) const override;
};

}  // namespace Platform
