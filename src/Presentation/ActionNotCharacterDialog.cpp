/*
 * Sends the line handling inherited from ActionMainCharacterDialog to the not-character window,
 * which ShowLine obtains through the DialogWindow override.
 */
#include "Presentation/ActionNotCharacterDialog.h"

#include "Presentation/DialogsManeger.h"

namespace Presentation {

REGISTER_TYPE(ActionNotCharacterDialog) { type.Field("characterID", &ActionNotCharacterDialog::characterID); }

CharacterDialogWindowController* ActionNotCharacterDialog::DialogWindow(DialogsManeger& manager) const {
  return manager.NotCharacterWindow();
}

}  // namespace Presentation
