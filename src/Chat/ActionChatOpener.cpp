/*
 * Runs the story step as a coroutine: it records or clears the save data's current chat, asks the
 * messenger to open or offers its close button, then polls IsOpen once a frame before completing.
 */
#include "Chat/ActionChatOpener.h"

#include "Chat/ChatManeger.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/UIManager.h"

namespace Chat {

REGISTER_TYPE(ActionChatOpener) {
  type.Field("characterID", &ActionChatOpener::characterID).Field("revers", &ActionChatOpener::revers);
}

void ActionChatOpener::Execute() {
  StopAllCoroutines();
  StartCoroutine(Run());
}

Platform::Routine ActionChatOpener::Run() {
  StartExecution();
  Platform::Ref<ChatManeger> chat(Presentation::UIManager::ChatManeger());
  if (!chat) {
    Platform::Log::Error("ActionChatOpener at {0}: there is no messenger to open {1}; the story goes on",
                         gameObject()->Path(), characterID);
    // This early exit needs its own completion, or the story would wait on the step forever.
    CompleteExecution();
    co_return;
  }
  if (!revers) {
    Persistence::SaveManager::SaveData().currentChat = characterID;
    if (auto* dialogs = Presentation::UIManager::DialogsManeger()) dialogs->CloseCurrentDialog();
    chat->Open(characterID);
    while (chat && !chat->IsOpen()) co_await Platform::NextFrame();
  } else {
    // Cleared before the wait, so the save names no current chat while the player still has the
    // conversation open.
    Persistence::SaveManager::SaveData().currentChat.clear();
    if (ChatTopController* top = chat->Top()) top->SetActiveMessenger(true);
    while (chat && chat->IsOpen()) co_await Platform::NextFrame();
  }
  CompleteExecution();
}

}  // namespace Chat
