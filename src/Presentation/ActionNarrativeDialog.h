#pragma once
// A narration line: stores the game as it starts (so a resumed story starts
// at the latest narration line), shows the line in the narrative window and
// completes on the player's tap on that window.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Core/Subscription.h"

namespace Presentation {

class ActionNarrativeDialog : public GameLogic::Action {
  PLATFORM_OBJECT(ActionNarrativeDialog, GameLogic::Action)

 public:
  // The string key of the line.
  std::string ID;

  void SetID(const std::string& id) { ID = id; }
  // The localised line.
  std::string Message() const;

  void Execute() override;
  bool IsDialogStep() const override { return true; }

 private:
  void OnTap();
  // The handler on the window's tap; the first tap takes it off.
  Platform::Subscription tap_;
};

}  // namespace Presentation
