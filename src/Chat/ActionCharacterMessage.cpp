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
  // The marker ends in the sibling index of the conversation, which moves
  // when lines are added or removed above it in an update of the story: a
  // mark stored under another index is this message's too, or it would be
  // posted a second time.
  const std::string stem = marker.substr(0, marker.find_last_not_of("0123456789") + 1);
  auto marked = [&](const Persistence::TriggerData& flag) {
    if (flag.triggerID.find(marker) != std::string::npos) return true;
    const std::string& id = flag.triggerID;
    return id.size() > stem.size() && id.compare(0, stem.size(), stem) == 0 &&
           id.find_first_not_of("0123456789", stem.size()) == std::string::npos;
  };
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
