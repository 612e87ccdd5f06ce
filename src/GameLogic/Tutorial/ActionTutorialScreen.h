#pragma once
// Shows the full-screen screen "Screen/<screenName>" and completes when it
// goes (a tap removes it). Without the screen the story goes on at once.
#include <string>

#include "GameLogic/Action.h"

namespace GameLogic {

class ActionTutorialScreen : public Action {
  PLATFORM_OBJECT(ActionTutorialScreen, Action)

 public:
  std::string screenName;

  void Execute() override;
};

}  // namespace GameLogic
