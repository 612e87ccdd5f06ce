#pragma once
// Writes `message` to the log (info) and goes on at once.
#include <string>

#include "GameLogic/Action.h"

namespace GameLogic {

class ActionLogMessage : public Action {
  PLATFORM_OBJECT(ActionLogMessage, Action)

 public:
  std::string message;

  void Execute() override;
};

}  // namespace GameLogic
