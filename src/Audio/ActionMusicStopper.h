#pragma once
// Story step: stops the music (and forgets the saved playlist) and goes on
// at once.
#include "GameLogic/Action.h"

namespace Audio {

class ActionMusicStopper : public GameLogic::Action {
  PLATFORM_OBJECT(ActionMusicStopper, GameLogic::Action)

 public:
  void Execute() override;
};

}  // namespace Audio
