#pragma once
// A marker step kept from authored content: it does nothing and never
// waits.
#include "GameLogic/Action.h"

namespace GameLogic {

class ActionWaitForBackgroundActions : public Action {
  PLATFORM_OBJECT(ActionWaitForBackgroundActions, Action)
};

}  // namespace GameLogic
