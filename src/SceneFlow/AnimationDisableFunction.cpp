/*
 * Exposes two parameterless methods by name, so that an event can deactivate the object for later
 * reuse or remove it for good.
 */
#include "SceneFlow/AnimationDisableFunction.h"

#include "Platform/Core/GameObject.h"

namespace SceneFlow {

REGISTER_TYPE(AnimationDisableFunction) {
  type.Method("Disable", &AnimationDisableFunction::Disable).Method("Destroy", &AnimationDisableFunction::Destroy);
}

void AnimationDisableFunction::Disable() { gameObject()->SetActive(false); }

void AnimationDisableFunction::Destroy() { Platform::Destroy(gameObject()); }

}  // namespace SceneFlow
