#pragma once
// A pooled animation whose clip moves `animatedTransform`; Apply copies that
// movement onto another transform (an item that should follow the effect).
// An animation event calls PlayAttachedAnimation to set
// StartAttachedAnimation, which the user of the effect watches.
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Pools/PooledAnimation.h"

namespace Pools {

class PooledTransformAnimation : public PooledAnimation {
  PLATFORM_OBJECT(PooledTransformAnimation, PooledAnimation)

 public:
  Platform::Ref<Platform::Transform> animatedTransform;

  bool StartAttachedAnimation() const { return startAttachedAnimation_; }
  void SetStartAttachedAnimation(bool value) { startAttachedAnimation_ = value; }

  // Target local x, y = the animated transform's plus `basePosition` (z
  // kept); rotation = the animated one's; scale x, y = the animated one's
  // (z kept).
  void Apply(Platform::Transform* targetTransform, Platform::Vector2 basePosition) const;
  void PlayAttachedAnimation() { startAttachedAnimation_ = true; }

 private:
  bool startAttachedAnimation_ = false;
};

}  // namespace Pools
