/*
 * Copies the animated transform's local pose to a target once per Apply, so a follower needs the
 * call repeated while the clip moves. The start flag, once raised by PlayAttachedAnimation, stays
 * up until SetStartAttachedAnimation lowers it.
 */
#include "Pools/PooledTransformAnimation.h"

namespace Pools {

REGISTER_TYPE(PooledTransformAnimation) {
  type.Field("animatedTransform", &PooledTransformAnimation::animatedTransform)
      .Method("PlayAttachedAnimation", &PooledTransformAnimation::PlayAttachedAnimation);
}

void PooledTransformAnimation::Apply(Platform::Transform* target, Platform::Vector2 basePosition) const {
  const Platform::Transform* animated = animatedTransform.get();
  if (!target || !animated) return;
  const Platform::Vector3 from = animated->localPosition();
  const Platform::Vector3 at = target->localPosition();
  target->SetLocalPosition({from.x + basePosition.x, from.y + basePosition.y, at.z});
  target->SetLocalRotation(animated->localRotation());
  const Platform::Vector3 scale = animated->localScale();
  target->SetLocalScale({scale.x, scale.y, target->localScale().z});
}

}  // namespace Pools
