/*
 * Registers the radius property and builds the world circle from the transformed offset and a
 * scaled radius.
 */
#include "Platform/Physics2D/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Transform.h"

namespace Platform {

REGISTER_TYPE(CircleCollider2D) {
  type.Property(
      "radius", [](const CircleCollider2D& c) { return c.radius; }, [](CircleCollider2D& c, float v) { c.radius = v; });
}

WorldShape2D CircleCollider2D::WorldShape() const {
  WorldShape2D shape;
  shape.kind = WorldShape2D::Kind::Circle;
  const Transform* t = transform();
  shape.center = t->TransformPoint(offset);
  Vector3 scale = t->lossyScale();
  // Radius 0.5 under scale (-3, 2) gives 0.5 * 3 = 1.5; a mirrored object keeps a positive radius.
  shape.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return shape;
}

}  // namespace Platform
