#pragma once
// A one-frame pause in the story. The name question (`questionStringKey`,
// `nameID`, `editExistingName`) is kept in the data but not asked: the
// playable characters' names are fixed and no text shows a name the
// player typed.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionInputName : public Action {
  PLATFORM_OBJECT(ActionInputName, Action)

 public:
  std::string questionStringKey;
  std::string nameID;
  bool editExistingName = false;

  void Execute() override;

 private:
  Platform::Routine WaitRoutine();
};

}  // namespace GameLogic
