#pragma once
// A sequence whose steps sit one level further down: each active child
// object contributes the enabled steps of its own active children.
#include "GameLogic/ActionSequence.h"

namespace GameLogic {

class ActionChildrenSequence : public ActionSequence {
  PLATFORM_OBJECT(ActionChildrenSequence, ActionSequence)

 protected:
  std::vector<Action*> FindActions(Platform::GameObject* rootObject) override;
};

}  // namespace GameLogic
