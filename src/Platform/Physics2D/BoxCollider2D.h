#pragma once
// A rectangle of `size` centred on the object's position plus offset, turned
// and scaled with the object's transform.
#include "Platform/Physics2D/Collider2D.h"

namespace Platform {

class BoxCollider2D : public Collider2D {
  PLATFORM_OBJECT(BoxCollider2D, Collider2D)

 public:
  Vector2 size{1, 1};

  WorldShape2D WorldShape() const override;
};

}  // namespace Platform
