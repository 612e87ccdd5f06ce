/*
 * Puts the effect in place, plays it and watches for its end in LateUpdate. The two are joined by
 * `started`, which the inherited Play() leaves unset.
 */
#include "Pools/PooledReattachedAnimation.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace Pools {

REGISTER_TYPE(PooledReattachedAnimation) { type.Field("deltaPosition", &PooledReattachedAnimation::deltaPosition); }

void PooledReattachedAnimation::Play(Platform::Transform* parent, Platform::Vector3 position,
                                     Platform::Vector2 localScale) {
  transform()->SetParent(parent, false);
  // Set after the parent, since reparenting without keeping the world placement would shift it.
  transform()->SetPosition(position + deltaPosition);
  transform()->SetLocalScale({localScale.x, localScale.y, 1});
  PooledAnimation::Play();
  started = true;
}

void PooledReattachedAnimation::LateUpdate() {
  if (started && !IsPlaying()) {
    started = false;
    ReturnToPool();
  }
}

void PooledReattachedAnimation::ReturnToPool() {
  // The pool reparents keeping local values, so this reset still holds under its root.
  transform()->SetLocalPosition({0, 0, 0});
  transform()->SetLocalScale({1, 1, 1});
  PooledAnimation::ReturnToPool();
}

}  // namespace Pools
