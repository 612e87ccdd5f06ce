#pragma once
// Records how far the current character has come: the flag
// "CurrentCharacterCopmlete" holds the chapter index of the last save. The
// main menu reads it for the character's progress.
#include "GameLogic/Action.h"

namespace GameLogic {

class ActionChapterCopmleter : public Action {
  PLATFORM_OBJECT(ActionChapterCopmleter, Action)

 public:
  static constexpr const char* triggerName = "CurrentCharacterCopmlete";

  void Execute() override;
};

}  // namespace GameLogic
