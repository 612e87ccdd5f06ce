#pragma once
// A line of another character, in the character window; `characterID` names the
// speaker (empty: no speaker, no figure).
#include <string>

#include "Presentation/ActionMainCharacterDialog.h"

namespace Presentation {

class ActionCharacterDialog : public ActionMainCharacterDialog {
  PLATFORM_OBJECT(ActionCharacterDialog, ActionMainCharacterDialog)

 public:
  std::string characterID;

  const std::string& CharacterID() const { return characterID; }
  void SetCharacterID(const std::string& id) { characterID = id; }

 protected:
  CharacterDialogWindowController* DialogWindow(DialogsManeger& manager) const override;
  std::string SpeakerID() const override { return characterID; }
};

}  // namespace Presentation
