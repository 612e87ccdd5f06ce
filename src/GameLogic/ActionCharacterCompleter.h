#pragma once
// Moves the player on to the next playable character's story (or marks the
// game finished after the last one), starting it at its first chapter.
#include "GameLogic/Action.h"

namespace GameLogic {

class ActionCharacterCompleter : public Action {
  PLATFORM_OBJECT(ActionCharacterCompleter, Action)

 public:
  void Execute() override;
};

}  // namespace GameLogic
