/*
 * Sends the line handling inherited from ActionMainCharacterDialog to the character window, which
 * ShowLine obtains through the DialogWindow override.
 */
#include "Presentation/ActionCharacterDialog.h"

#include "Presentation/DialogsManeger.h"

namespace Presentation {

REGISTER_TYPE(ActionCharacterDialog) { type.Field("characterID", &ActionCharacterDialog::characterID); }

CharacterDialogWindowController* ActionCharacterDialog::DialogWindow(DialogsManeger& manager) const {
  return manager.CharacterWindow();
}

}  // namespace Presentation
