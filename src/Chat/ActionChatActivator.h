#pragma once
// Story step: switches the messenger panel on (closing the dialog window
// first) or, reversed, off, at once: no sound, no animation trigger, no
// input block, IsOpen unchanged.
#include "GameLogic/Action.h"

namespace Chat {

class ActionChatActivator : public GameLogic::Action {
  PLATFORM_OBJECT(ActionChatActivator, GameLogic::Action)

 public:
  bool Revers = false;

  void Execute() override;
};

}  // namespace Chat
