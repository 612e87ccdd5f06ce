#pragma once
// Story step: posts a message group into the messenger and goes on when it
// has been printed. While it prints, a story flag named by the step's hash
// ID marks it; a game stored then and restarted finds the flag, does not
// post the group again (it is in the history), opens the messenger if it is
// closed, removes the flag and goes on.
#include <string>
#include <vector>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace Chat {

class ActionCharacterMessage : public GameLogic::Action {
  PLATFORM_OBJECT(ActionCharacterMessage, GameLogic::Action)

 public:
  // The writer: a partner, or the playable character (one line into the
  // conversation shown).
  std::string characterID;
  std::vector<std::string> messageKeyList;

  void Execute() override;

 private:
  Platform::Routine Run();
};

}  // namespace Chat
