#pragma once
// ActionTutorialClickObject whose target is the object registered under
// namedObjectTarget.
#include <string>

#include "GameLogic/Tutorial/ActionTutorialClickObject.h"

namespace GameLogic {

class ActionTutorialClickObjectNamedTarget : public ActionTutorialClickObject {
  PLATFORM_OBJECT(ActionTutorialClickObjectNamedTarget, ActionTutorialClickObject)

 public:
  std::string namedObjectTarget;

  Platform::GameObject* TargetObject() const override;
};

}  // namespace GameLogic
