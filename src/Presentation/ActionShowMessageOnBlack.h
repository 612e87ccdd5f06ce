#pragma once
// Story step kept for the content that uses it: it waits one frame and
// shows nothing. `Message` is the localised text of `message`.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace Presentation {

class ActionShowMessageOnBlack : public GameLogic::Action {
  PLATFORM_OBJECT(ActionShowMessageOnBlack, GameLogic::Action)

 public:
  std::string message;
  bool closeMessage = false;

  std::string Message() const;

  void Execute() override;

 private:
  Platform::Routine WaitRoutine();
};

}  // namespace Presentation
