/*
 * Registers Hide by name and has it switch its own object inactive.
 */
#include "SceneFlow/ObjectDeactivator.h"

#include "Platform/Core/GameObject.h"

namespace SceneFlow {

REGISTER_TYPE(ObjectDeactivator) { type.Method("Hide", &ObjectDeactivator::Hide); }

void ObjectDeactivator::Hide() { gameObject()->SetActive(false); }

}  // namespace SceneFlow
