/*
 * Resolves the target when TargetObject is called, not when the step is loaded. Without a
 * registry, or with nothing registered under the name, it gives null.
 */
#include "GameLogic/Tutorial/ActionTutorialClickObjectNamedTarget.h"

#include "GameLogic/NamedObject.h"
#include "GameLogic/NamedObjectRegistry.h"

namespace GameLogic {

REGISTER_TYPE(ActionTutorialClickObjectNamedTarget) {
  type.Field("namedObjectTarget", &ActionTutorialClickObjectNamedTarget::namedObjectTarget);
}

Platform::GameObject* ActionTutorialClickObjectNamedTarget::TargetObject() const {
  NamedObjectRegistry* registry = NamedObjectRegistry::Instance();
  NamedObject* named = registry ? registry->Get(namedObjectTarget) : nullptr;
  return named ? named->gameObject() : nullptr;
}

}  // namespace GameLogic
