#pragma once
// Broadcasts a named event and goes on at once, whatever the listeners do.
#include <string>

#include "GameLogic/Action.h"

namespace GameLogic {

class ActionEventNamedBroadcaster : public Action {
  PLATFORM_OBJECT(ActionEventNamedBroadcaster, Action)

 public:
  std::string eventName;

  void Execute() override;
};

}  // namespace GameLogic
