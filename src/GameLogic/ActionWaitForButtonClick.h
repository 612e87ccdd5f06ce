#pragma once
// Waits until the button of the registered named object namedObjectID is
// pressed, and goes on at the next poll after the press (never inside the
// click itself). The button's other callbacks run as usual. A name that is
// not registered, or an object without a button, is an error and the story
// goes on at once: a wait that nothing can end would stop it silently.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionWaitForButtonClick : public Action {
  PLATFORM_OBJECT(ActionWaitForButtonClick, Action)

 public:
  std::string namedObjectID;

  void Execute() override;

 protected:
  void OnDisable() override;

 private:
  Platform::Routine WaitRoutine();

  Platform::Subscription click_;
  bool clicked_ = false;
};

}  // namespace GameLogic
