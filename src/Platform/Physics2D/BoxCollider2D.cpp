/*
 * Registers the size property and turns the box into a world quad by sending its four local
 * corners through the object's local-to-world transform.
 */
#include "Platform/Physics2D/BoxCollider2D.h"

#include <cmath>

#include "Platform/Core/Transform.h"

namespace Platform {

REGISTER_TYPE(BoxCollider2D) {
  type.Property(
      "size", [](const BoxCollider2D& c) { return c.size; }, [](BoxCollider2D& c, Vector2 v) { c.size = v; });
}

WorldShape2D BoxCollider2D::WorldShape() const {
  WorldShape2D shape;
  shape.kind = WorldShape2D::Kind::Quad;
  const Affine2D m = transform()->LocalToWorld();
  // Absolute values keep the half extents non-negative: size (-2, 4) gives (1, 2).
  const Vector2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
  const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (int i = 0; i < 4; ++i) shape.corners[i] = m.Apply(offset + local[i]);
  shape.center = m.Apply(offset);
  return shape;
}

}  // namespace Platform
