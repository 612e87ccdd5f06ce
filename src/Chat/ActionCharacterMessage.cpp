#include "Chat/ActionCharacterMessage.h"

#include <algorithm>

#include "Chat/ChatManeger.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/UIManager.h"

namespace Chat {

REGISTER_TYPE(ActionCharacterMessage) {
  type.Field("characterID", &ActionCharacterMessage::characterID)
      .Field("messageKeyList", &ActionCharacterMessage::messageKeyList);
}

void ActionCharacterMessage::Execute() {
  StopAllCoroutines();
  StartCoroutine(Run());
}

Platform::Routine ActionCharacterMessage::Run() {
  StartExecution();
  const std::string marker = GetHashId();
  auto& flags = Persistence::SaveManager::SaveData().triggerDataList;
  auto marked = [&](const Persistence::TriggerData& flag) { return flag.triggerID.find(marker) != std::string::npos; };
  const bool mine = characterID == Presentation::DialogsManeger::MainCharacterID();
  Platform::Ref<ChatManeger> chat(Presentation::UIManager::ChatManeger());

  if (std::any_of(flags.begin(), flags.end(), marked)) {
    // Stored while printing: the group is in the history already.
    if (chat && !chat->IsActive()) chat->Open(mine ? Persistence::SaveManager::SaveData().currentChat : characterID);
  } else if (!chat || !chat->Content() || !chat->Content()->Organizer()) {
    Platform::Log::Error("ActionCharacterMessage at {0}: there is no messenger to post {1} to; the story goes on",
                         gameObject()->Path(), characterID);
  } else if (messageKeyList.empty()) {
    Platform::Log::Error("ActionCharacterMessage at {0}: the message of {1} has no line; not posted",
                         gameObject()->Path(), characterID);
  } else {
    flags.emplace_back(marker, characterID);
    Persistence::ChatData entry;
    entry.chatID = characterID;
    entry.characterID = characterID;
    entry.messageKeyList = messageKeyList;
    OrganizerController* organizer = chat->Content()->Organizer();
    if (mine)
      organizer->AddMyCharacterMessage(std::move(entry), false);
    else
      organizer->AddCharacterMessage(std::move(entry), false);
    while (chat && chat->IsPrinting()) co_await Platform::NextFrame();
  }
  // `flags` may have moved while we waited.
  std::erase_if(Persistence::SaveManager::SaveData().triggerDataList, marked);
  CompleteExecution();
}

}  // namespace Chat
