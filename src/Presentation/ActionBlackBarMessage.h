#pragma once
// Story step: slides the black message bar in with the text of messageKey,
// or, with `reverse`, slides it out. Goes on at once.
#include <string>

#include "GameLogic/Action.h"

namespace Presentation {

class ActionBlackBarMessage : public GameLogic::Action {
  PLATFORM_OBJECT(ActionBlackBarMessage, GameLogic::Action)

 public:
  std::string messageKey;
  bool reverse = false;

  void Execute() override;
};

}  // namespace Presentation
