/*
 * Starts and completes within one call, with no coroutine: the footer's
 * SubscriberOfflineTextSetActive shows the notice and makes the footer take taps, while a missing
 * messenger or footer is logged and the step still completes.
 */
#include "Chat/ActionChatSubscriberOfflineActivator.h"

#include "Chat/ChatManeger.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/UIManager.h"

namespace Chat {

REGISTER_TYPE(ActionChatSubscriberOfflineActivator) {}

void ActionChatSubscriberOfflineActivator::Execute() {
  StartExecution();
  ChatManeger* chat = Presentation::UIManager::ChatManeger();
  if (chat && chat->Bottom())
    chat->Bottom()->SubscriberOfflineTextSetActive(true);
  else
    Platform::Log::Error("ActionChatSubscriberOfflineActivator at {0}: there is no messenger footer; the story goes on",
                         gameObject()->Path());
  CompleteExecution();
}

}  // namespace Chat
