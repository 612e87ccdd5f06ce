#pragma once
// A delay drawn anew on every execution between delay and maxDelay (in
// either order).
#include "GameLogic/ActionDelay.h"

namespace GameLogic {

class ActionRandomDelay : public ActionDelay {
  PLATFORM_OBJECT(ActionRandomDelay, ActionDelay)

 public:
  float maxDelay = 0;

 protected:
  float GetDelay() override;
};

}  // namespace GameLogic
