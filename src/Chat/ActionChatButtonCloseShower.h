#pragma once
// Story step: shows the messenger's close button and goes on once it is
// hidden again (the messenger hides it when the player closes it).
#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace Chat {

class ActionChatButtonCloseShower : public GameLogic::Action {
  PLATFORM_OBJECT(ActionChatButtonCloseShower, GameLogic::Action)

 public:
  void Execute() override;

 private:
  Platform::Routine Run();
};

}  // namespace Chat
