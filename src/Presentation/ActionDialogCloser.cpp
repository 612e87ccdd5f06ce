/*
 * Closes the current dialog and completes within Execute; without a dialog manager it completes
 * all the same.
 */
#include "Presentation/ActionDialogCloser.h"

#include "Presentation/DialogsManeger.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(ActionDialogCloser) {}

void ActionDialogCloser::Execute() {
  StartExecution();
  if (DialogsManeger* manager = UIManager::DialogsManeger()) manager->CloseCurrentDialog();
  CompleteExecution();
}

}  // namespace Presentation
