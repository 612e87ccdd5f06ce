#pragma once
// A marker step at the end of the available chapters; no effect.
#include "GameLogic/Action.h"

namespace GameLogic {

class ActionLockChapter : public Action {
  PLATFORM_OBJECT(ActionLockChapter, Action)

 public:
  void Execute() override;
};

}  // namespace GameLogic
