/*
 * Registers ObjectDestroy by name and has it destroy the whole object, not just the component.
 */
#include "SceneFlow/ObjectDestroer.h"

#include "Platform/Core/GameObject.h"

namespace SceneFlow {

REGISTER_TYPE(ObjectDestroer) { type.Method("ObjectDestroy", &ObjectDestroer::ObjectDestroy); }

void ObjectDestroer::ObjectDestroy() { Platform::Destroy(gameObject()); }

}  // namespace SceneFlow
