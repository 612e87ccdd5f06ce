/*
 * Shows or hides the black bar and completes the step within the same Execute call, without
 * waiting for the bar to finish sliding.
 */
#include "Presentation/ActionBlackBarMessage.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/BlackBarController.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Presentation {

REGISTER_TYPE(ActionBlackBarMessage) {
  type.Field("messageKey", &ActionBlackBarMessage::messageKey).Field("reverse", &ActionBlackBarMessage::reverse);
}

void ActionBlackBarMessage::Execute() {
  StartExecution();
  BlackBarController* bar = UIManager::BlackBar();
  if (!bar)
    Platform::Log::Error("ActionBlackBarMessage on {0}: there is no black bar (UIManager.BlackBar)",
                         gameObject()->Path());
  else if (reverse)
    bar->Hide();
  else
    bar->Show(Text::GameStrings::GetString(messageKey));
  // Reached on every branch, so a missing bar is logged but does not hold up the story.
  CompleteExecution();
}

}  // namespace Presentation
