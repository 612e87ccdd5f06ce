/*
 * Gathers enabled steps from the direct children of the object passed in, in child order, without
 * searching deeper.
 */
#include "GameLogic/ActionChildrenSequence.h"

#include "Platform/Core/GameObject.h"

namespace GameLogic {

REGISTER_TYPE(ActionChildrenSequence) {}

std::vector<Action*> ActionChildrenSequence::FindActions(Platform::GameObject* rootObject) {
  std::vector<Action*> found;
  for (const auto& child : rootObject->Children()) {
    // Also false for every child when rootObject itself is inactive.
    if (!child->activeInHierarchy()) continue;
    for (Action* action : child->GetComponents<Action>())
      if (action->enabled()) found.push_back(action);
  }
  return found;
}

}  // namespace GameLogic
