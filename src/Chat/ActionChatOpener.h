#pragma once
// Story step: opens the messenger on a conversation and goes on once it is
// open; reversed, hands the player the close button and goes on once the
// messenger has closed (the usual end of a story conversation).
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace Chat {

class ActionChatOpener : public GameLogic::Action {
  PLATFORM_OBJECT(ActionChatOpener, GameLogic::Action)

 public:
  // The partner, also the conversation's ID.
  std::string characterID;
  bool revers = false;

  void Execute() override;

 private:
  Platform::Routine Run();
};

}  // namespace Chat
