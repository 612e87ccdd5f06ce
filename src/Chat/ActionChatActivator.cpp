/*
 * A story step that shows or hides the messenger, depending on Revers, and completes within the
 * same call, so the story does not wait for the player.
 */
#include "Chat/ActionChatActivator.h"

#include "Chat/ChatManeger.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/UIManager.h"

namespace Chat {

REGISTER_TYPE(ActionChatActivator) { type.Field("Revers", &ActionChatActivator::Revers); }

void ActionChatActivator::Execute() {
  StartExecution();
  ChatManeger* chat = Presentation::UIManager::ChatManeger();
  if (!chat) {
    Platform::Log::Error("ActionChatActivator at {0}: there is no messenger to switch; the story goes on",
                         gameObject()->Path());
  } else if (Revers) {
    chat->Hide();
  } else {
    // The open dialog is closed before the messenger is shown; without a dialogs manager this is
    // skipped.
    if (auto* dialogs = Presentation::UIManager::DialogsManeger()) dialogs->CloseCurrentDialog();
    chat->Show();
  }
  // Reached on each path, even without a messenger, so the step does not stay unfinished.
  CompleteExecution();
}

}  // namespace Chat
