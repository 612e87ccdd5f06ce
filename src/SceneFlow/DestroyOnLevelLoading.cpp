/*
 * Answers by name the message that SceneLoader broadcasts before a load.
 */
#include "SceneFlow/DestroyOnLevelLoading.h"

#include "Platform/Core/GameObject.h"

namespace SceneFlow {

REGISTER_TYPE(DestroyOnLevelLoading) {
  type.Field("destroyComponent", &DestroyOnLevelLoading::destroyComponent)
      .Field("destroyGameObject", &DestroyOnLevelLoading::destroyGameObject)
      .Method("OnBeforeLevelLoading", &DestroyOnLevelLoading::OnBeforeLevelLoading);
}

void DestroyOnLevelLoading::OnBeforeLevelLoading() {
  if (destroyComponent) Platform::Destroy(this);
  // gameObject() still works after the component's own Destroy, because destruction only takes
  // effect at the end of the frame.
  if (destroyGameObject) Platform::Destroy(gameObject());
}

}  // namespace SceneFlow
