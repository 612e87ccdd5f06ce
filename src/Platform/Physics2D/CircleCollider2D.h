#pragma once
// A circle around the object's position plus offset. Under non-uniform scale
// it stays a circle, with the radius scaled by the larger of |x| and |y|.
#include "Platform/Physics2D/Collider2D.h"

namespace Platform {

class CircleCollider2D : public Collider2D {
  PLATFORM_OBJECT(CircleCollider2D, Collider2D)

 public:
  float radius = 0.5f;

  WorldShape2D WorldShape() const override;
};

}  // namespace Platform
