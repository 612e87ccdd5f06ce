#pragma once
// Story step: plays a named effect and goes on at once.
#include <string>

#include "GameLogic/Action.h"

namespace Audio {

class ActionPlayNamedSFX : public GameLogic::Action {
  PLATFORM_OBJECT(ActionPlayNamedSFX, GameLogic::Action)

 public:
  std::string sfxName;

  void Execute() override;
};

}  // namespace Audio
