/*
 * Fires the trigger and finishes within Execute; without an animator the step passes silently.
 */
#include "GameLogic/ActionControlAnimator.h"

#include "GameLogic/NamedObjectRegistry.h"

namespace GameLogic {

REGISTER_TYPE(ActionControlAnimator) {
  type.Field("animator", &ActionControlAnimator::animator)
      .Field("namedObjectID", &ActionControlAnimator::namedObjectID)
      .Field("trigger", &ActionControlAnimator::trigger);
}

void ActionControlAnimator::Execute() {
  // A found animator is kept in the field, so later executions skip the registry while the
  // reference holds.
  if (!animator)
    if (NamedObjectRegistry* registry = NamedObjectRegistry::Instance())
      animator = registry->Get<Platform::Animator>(namedObjectID);
  if (animator) animator->SetTrigger(trigger);
}

}  // namespace GameLogic
