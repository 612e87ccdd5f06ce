#pragma once
// Closes the current dialog window and goes on in the same frame.
#include "GameLogic/Action.h"

namespace Presentation {

class ActionDialogCloser : public GameLogic::Action {
  PLATFORM_OBJECT(ActionDialogCloser, GameLogic::Action)

 public:
  void Execute() override;
};

}  // namespace Presentation
