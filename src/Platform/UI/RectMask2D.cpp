/*
 * Answers drawing and hit tests from the object's RectTransform.
 */
#include "Platform/UI/RectMask2D.h"

#include "Platform/Core/RectTransform.h"

namespace Platform {

REGISTER_TYPE(RectMask2D) {}

Rect RectMask2D::ClipRect() const {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  return rt ? rt->WorldRect() : Rect{};
}

// Tested in local space, so a rotated rect is hit by its own shape, not its bounds.
bool RectMask2D::IsRaycastLocationValid(Vector2 point) const {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  return rt && rt->rect().Contains(rt->InverseTransformPoint(point));
}

}  // namespace Platform
