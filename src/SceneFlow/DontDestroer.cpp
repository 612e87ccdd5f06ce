/*
 * Marks its object in Awake to survive later scene loads.
 */
#include "SceneFlow/DontDestroer.h"

#include "Platform/Core/GameObject.h"

namespace SceneFlow {

REGISTER_TYPE(DontDestroer) {}

void DontDestroer::Awake() { Platform::DontDestroyOnLoad(gameObject()); }

}  // namespace SceneFlow
