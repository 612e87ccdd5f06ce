#pragma once
// Returns to the main menu. The scene changes at the end of the frame, after
// the chapter manager has saved the position reached by then.
#include "GameLogic/Action.h"

namespace GameLogic {

class ActionMainMenuLoader : public Action {
  PLATFORM_OBJECT(ActionMainMenuLoader, Action)

 public:
  void Execute() override;
};

}  // namespace GameLogic
