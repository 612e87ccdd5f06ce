#pragma once
// A line of a minor or unseen speaker, in the not-character window; `characterID` names the
// speaker (empty: no speaker, no figure).
#include <string>

#include "Presentation/ActionMainCharacterDialog.h"

namespace Presentation {

class ActionNotCharacterDialog : public ActionMainCharacterDialog {
  PLATFORM_OBJECT(ActionNotCharacterDialog, ActionMainCharacterDialog)

 public:
  std::string characterID;

  const std::string& CharacterID() const { return characterID; }
  void SetCharacterID(const std::string& id) { characterID = id; }

 protected:
  CharacterDialogWindowController* DialogWindow(DialogsManeger& manager) const override;
  std::string SpeakerID() const override { return characterID; }
};

}  // namespace Presentation
