/*
 * Sets the active state of debugGO once, in Awake, in both directions: "1.4d" switches it on,
 * "1.4" or an empty version switches it off.
 */
#include "SceneFlow/DebugActivator.h"

#include "Platform/Core/Log.h"
#include "SceneFlow/ApplicationVersion.h"

namespace SceneFlow {

REGISTER_TYPE(DebugActivator) { type.Field("debugGO", &DebugActivator::debugGO); }

void DebugActivator::Awake() {
  Platform::GameObject* tools = debugGO.get();
  if (!tools) {
    Platform::Log::Warning("DebugActivator on {0}: field \"debugGO\" names no object", gameObject()->Path());
    return;
  }
  tools->SetActive(ApplicationVersion::IsDevelopment(ApplicationVersion::Text()));
}

}  // namespace SceneFlow
