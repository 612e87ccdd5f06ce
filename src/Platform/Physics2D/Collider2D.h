#pragma once
// A 2D shape on an object, for trigger messages and point queries. There is
// no collision response: colliders only report overlaps (see Physics2DWorld).
// Shapes follow the object's Transform: position, rotation and scale.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"

namespace Platform {

// A collider's shape in world space: a circle, or a convex quadrilateral
// (a box after its transform; with non-uniform scale under rotation it is a
// parallelogram).
struct WorldShape2D {
  enum class Kind { Circle, Quad };
  Kind kind = Kind::Circle;
  Vector2 center;
  float radius = 0;
  Vector2 corners[4];

  bool Contains(Vector2 point) const;
  bool Overlaps(const WorldShape2D& other) const;
};

class Collider2D : public Behaviour {
  PLATFORM_OBJECT(Collider2D, Behaviour)

 public:
  // Pairs where neither side is a trigger would be solid contacts, which this
  // module does not simulate: they send no messages.
  bool isTrigger = true;
  Vector2 offset;  // in the object's local space

  virtual WorldShape2D WorldShape() const = 0;
  bool OverlapPoint(Vector2 worldPoint) const { return WorldShape().Contains(worldPoint); }
  bool IsTouching(const Collider2D& other) const { return WorldShape().Overlaps(other.WorldShape()); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
