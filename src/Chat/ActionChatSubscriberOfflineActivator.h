#pragma once
// Story step: the partner goes offline. The footer shows the notice, and a
// tap on the footer then closes the messenger.
#include "GameLogic/Action.h"

namespace Chat {

class ActionChatSubscriberOfflineActivator : public GameLogic::Action {
  PLATFORM_OBJECT(ActionChatSubscriberOfflineActivator, GameLogic::Action)

 public:
  void Execute() override;
};

}  // namespace Chat
