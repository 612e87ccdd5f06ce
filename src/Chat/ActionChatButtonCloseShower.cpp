/*
 * Turns on the header's close button and holds the story step open, polling once a frame, until
 * that button is no longer active.
 */
#include "Chat/ActionChatButtonCloseShower.h"

#include "Chat/ChatManeger.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/UIManager.h"

namespace Chat {

REGISTER_TYPE(ActionChatButtonCloseShower) {}

void ActionChatButtonCloseShower::Execute() {
  // Running the step again drops a wait left from an earlier run, so one routine polls at a time.
  StopAllCoroutines();
  StartCoroutine(Run());
}

Platform::Routine ActionChatButtonCloseShower::Run() {
  StartExecution();
  Platform::Ref<ChatManeger> chat(Presentation::UIManager::ChatManeger());
  if (!chat || !chat->Top()) {
    Platform::Log::Error("ActionChatButtonCloseShower at {0}: there is no messenger header; the story goes on",
                         gameObject()->Path());
  } else {
    chat->Top()->SetActiveMessenger(true);
    while (chat && chat->IsActiveCloseButton()) co_await Platform::NextFrame();
  }
  CompleteExecution();
}

}  // namespace Chat
