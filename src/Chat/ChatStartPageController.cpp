/*
 * Refresh copies the latest chat entries out of the save record, hides the footer's offline text
 * (and its no-messages text if there is history), then matches each child row against the entries.
 * The first matching entry with at least one line supplies the preview.
 */
#include "Chat/ChatStartPageController.h"

#include "Chat/ChatBottomController.h"
#include "Chat/ChatManeger.h"
#include "Chat/ChatStartPageElementController.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Text/GameStrings.h"

namespace Chat {

REGISTER_TYPE(ChatStartPageController) { type.Method("Refresh", &ChatStartPageController::Refresh); }

void ChatStartPageController::Refresh() {
  const std::vector<Persistence::ChatData> last = Persistence::SaveManager::SaveData().GetLastChatData();
  if (ChatManeger* chat = ChatManeger::Of(*this); chat && chat->Bottom()) {
    chat->Bottom()->SubscriberOfflineTextSetActive(false);
    if (!last.empty())
      if (Platform::Text* notice = chat->Bottom()->NoMessagesText()) notice->gameObject()->SetActive(false);
  }
  for (const auto& child : gameObject()->Children()) {
    auto* row = child->GetComponent<ChatStartPageElementController>();
    const Persistence::ChatData* entry = nullptr;
    // The row's ID may occur anywhere in chatID: "ann" matches "ann_2". An empty ID would match
    // every chat.
    if (row)
      for (const Persistence::ChatData& data : last)
        if (data.chatID.find(row->CharacterId()) != std::string::npos && !data.messageKeyList.empty()) {
          entry = &data;
          break;
        }
    // A child without the row component is hidden too, so a non-null entry implies a non-null row
    // below.
    child->SetActive(entry != nullptr);
    if (entry) row->SetText(::Text::GameStrings::GetString(entry->messageKeyList[0]));
  }
}

}  // namespace Chat
