#pragma once
// A step for a part of the story that needs the network: it holds the story
// while the internet check runs (the loading indicator shows). When the
// internet is reachable the story goes on; when it is not, the no-internet
// notice opens (with `isCreateNotConnectedScreen`) and the story goes on once
// the player has closed it.
//
// Without an InternetConnection in the loaded scenes the error is logged and
// the story goes on at once.
#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionInternetCheck : public Action {
  PLATFORM_OBJECT(ActionInternetCheck, Action)

 public:
  bool isCreateNotConnectedScreen = true;

  void Execute() override;

 private:
  Platform::Routine CheckRoutine();
};

}  // namespace GameLogic
