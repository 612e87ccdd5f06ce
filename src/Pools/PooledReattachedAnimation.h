#pragma once
// A pooled animation shown at a place under a parent that may move (an
// effect on a moving item): Play(parent, position, scale) puts it there and
// plays its state; once the state is over it returns itself to its pool,
// coming back at zero local position and unit scale.
#include "Platform/Core/Math.h"
#include "Pools/PooledAnimation.h"

namespace Platform {
class Transform;
}

namespace Pools {

class PooledReattachedAnimation : public PooledAnimation {
  PLATFORM_OBJECT(PooledReattachedAnimation, PooledAnimation)

 public:
  Platform::Vector3 deltaPosition;  // added to the requested world position
  bool started = false;

  using PooledAnimation::Play;
  // Moves under `parent` (keeping no world placement), to the world position
  // `position` + deltaPosition, local scale (x, y, 1), and plays.
  void Play(Platform::Transform* parent, Platform::Vector3 position, Platform::Vector2 localScale);
  void ReturnToPool() override;

  // After every frame's animators: a started play whose state is over goes
  // back to the pool.
  void LateUpdate() override;
};

}  // namespace Pools
