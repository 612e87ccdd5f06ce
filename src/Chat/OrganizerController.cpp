/*
 * Turns chat entries into message objects, both for live posts and for replays of the saved
 * history. The three methods taking a ChatData record a live entry first and then draw it through
 * AddMessage, which creates nothing while the view is hidden; OnEnable later feeds the same
 * methods from the history with isSave true, so nothing is recorded twice. currentChatID_ links
 * the two paths: it selects the entries to replay and is stamped on the player's and system lines.
 * OnDisable clears the messages so that the next replay starts from an empty view.
 */
#include "Chat/OrganizerController.h"

#include "Audio/SFXPlayer.h"
#include "Chat/ChatBottomController.h"
#include "Chat/ChatContentController.h"
#include "Chat/ChatManeger.h"
#include "Chat/ScrollViewController.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Data/DataLoader.h"
#include "Presentation/ActionSystemMessage.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/UIManager.h"

namespace Chat {

REGISTER_TYPE(OrganizerController) {
  type.Field("chatMessagePrefab", &OrganizerController::chatMessagePrefab)
      .Field("chatCharacterMessagePrefab", &OrganizerController::chatCharacterMessagePrefab)
      .Field("myChatMessagePrefab", &OrganizerController::myChatMessagePrefab)
      .Field("chatSystemMessagePrefab", &OrganizerController::chatSystemMessagePrefab);
}

namespace {

// The story's system-line step posts through the chat of the current run.
[[maybe_unused]] const bool posterInstalled = [] {
  // Installed during static initialisation, before any chat exists, so the organizer is looked up
  // at each call. The false result tells the caller that there was no organizer to post to.
  Presentation::ActionSystemMessage::SetPoster([](Persistence::ChatData chatData, bool isSave) {
    ChatManeger* chat = Presentation::UIManager::ChatManeger();
    OrganizerController* organizer = chat && chat->Content() ? chat->Content()->Organizer() : nullptr;
    if (!organizer) return false;
    organizer->AddSystemMessage(std::move(chatData), isSave);
    return true;
  });
  return true;
}();

std::vector<Persistence::ChatData>& History() { return Persistence::SaveManager::SaveData().chatDataList; }

// A new entry of the history; its lines are read, so they go to the backlog.
void Record(const Persistence::ChatData& chatData) {
  // The whole group is stored as one entry, while the backlog gets one line for each key.
  History().push_back(chatData);
  for (const std::string& key : chatData.messageKeyList)
    Persistence::SaveManager::SaveData().AddBacklogLine(chatData.characterID, key);
}

}  // namespace

bool OrganizerController::IsActive() const { return gameObject()->activeSelf(); }

void OrganizerController::Scroll(bool isScrollAnimation) {
  ChatManeger* chat = ChatManeger::Of(*this);
  ScrollViewController* view = chat && chat->Content() ? chat->Content()->ScrollView() : nullptr;
  // Without a chat or its content the nearest scroll view among the parents is used instead.
  if (!view) view = GetComponentInParent<ScrollViewController>();
  if (view) view->UpdateTransform(isScrollAnimation);
}

void OrganizerController::OnEnable() {
  // Counted even when no conversation is set, so a count taken before the view was hidden differs
  // from one taken after it is shown again.
  ++showCount_;
  if (currentChatID_.empty()) return;
  // OnDisable left position and size at 0, so this call finds the view at its end and leaves a
  // follow pending. The call after the replay then passes the same test however much the content
  // has grown in between.
  Scroll(false);
  const std::string me = Presentation::DialogsManeger::MainCharacterID();
  // A copy: replaying changes no entry but the chat IDs it reassigns.
  const std::vector<Persistence::ChatData> history = History();
  for (const Persistence::ChatData& entry : history) {
    // The current ID only has to occur within the entry's chatID; the two need not be equal.
    if (entry.chatID.find(currentChatID_) == std::string::npos) continue;
    // Searching for an empty string succeeds in any text, so without the first check an unset
    // player ID would turn every line into the player's own.
    if (!me.empty() && entry.characterID.find(me) != std::string::npos)
      AddMyCharacterMessage(entry, true);
    else if (entry.characterID.find(systemCharacterID) != std::string::npos)
      AddSystemMessage(entry, true);
    else
      AddCharacterMessage(entry, true);
  }
  Scroll(false);
}

void OrganizerController::OnDisable() {
  for (const auto& child : gameObject()->Children())
    if (!child->IsDestroying()) Platform::Destroy(child.get());
  if (auto* own = dynamic_cast<Platform::RectTransform*>(transform())) {
    own->SetAnchoredPosition({0, 0});
    own->SetSizeDelta({0, 0});
  }
}

void OrganizerController::AddCharacterMessage(Persistence::ChatData chatData, bool isSave) {
  if (chatData.messageKeyList.empty()) {
    Platform::Log::Error("OrganizerController at {0}: a message group of {1} has no line; not posted",
                         gameObject()->Path(), chatData.characterID);
    return;
  }
  // A partner's entry decides the current conversation, in a replay as well. Lines of the player
  // and the system posted afterwards take their chatID from here.
  currentChatID_ = chatData.chatID;
  // Recording comes before drawing and does not depend on it: with the view hidden AddMessage
  // returns null, and the history is then the only place that holds the group.
  if (!isSave) Record(chatData);
  ChatMessage* first =
      AddMessage(chatCharacterMessagePrefab.get(), chatData.messageKeyList[0], !isSave, chatData.characterID);
  // Null when nothing was created; the cast then yields null as well and the step is skipped.
  if (auto* character = dynamic_cast<ChatCharacterMessage*>(first)) character->SetCharacterID(chatData.characterID);
  // A replayed group appears complete. With three keys, key 0 uses the character template and keys
  // 1 and 2 the plain one, without typing pauses.
  if (isSave) {
    for (size_t i = 1; i < chatData.messageKeyList.size(); ++i)
      AddMessage(chatMessagePrefab.get(), chatData.messageKeyList[i], false, chatData.characterID);
    return;
  }
  // Printed only into a view on screen; a hidden view shows the whole group
  // from the history when it is shown.
  if (chatData.messageKeyList.size() >= 2 && gameObject()->activeInHierarchy())
    if (ChatManeger* chat = ChatManeger::Of(*this); chat && chat->Bottom()) chat->Bottom()->PrintMessageList(chatData);
}

void OrganizerController::AddMyCharacterMessage(Persistence::ChatData chatData, bool isSave) {
  if (chatData.messageKeyList.empty()) {
    Platform::Log::Error("OrganizerController at {0}: a line of {1} has no key; not posted", gameObject()->Path(),
                         chatData.characterID);
    return;
  }
  // Set before Record, because the stored copy must carry this ID for a later replay to find it.
  chatData.chatID = currentChatID_;
  if (!isSave) Record(chatData);
  AddMessage(myChatMessagePrefab.get(), chatData.messageKeyList[0], !isSave, chatData.characterID);
}

void OrganizerController::AddSystemMessage(Persistence::ChatData chatData, bool isSave) {
  if (chatData.messageKeyList.empty()) {
    Platform::Log::Error("OrganizerController at {0}: a system line has no key; not posted", gameObject()->Path());
    return;
  }
  // The system line is likewise tied to the shown conversation before it is stored.
  chatData.chatID = currentChatID_;
  if (!isSave) Record(chatData);
  AddMessage(chatSystemMessagePrefab.get(), chatData.messageKeyList[0], !isSave, chatData.characterID);
}

// This method and the next two only draw. They write nothing to the history, so their lines are
// gone once the view has been hidden and rebuilt.
ChatMessage* OrganizerController::AddChatMessage(const std::string& message, bool isScrollAnimation) {
  return AddMessage(chatMessagePrefab.get(), message, isScrollAnimation);
}

ChatMessage* OrganizerController::AddMyChatMessage(const std::string& message, bool isScrollAnimation) {
  return AddMessage(myChatMessagePrefab.get(), message, isScrollAnimation,
                    Presentation::DialogsManeger::MainCharacterID());
}

ChatMessage* OrganizerController::AddChatSystemMessage(const std::string& message, bool isScrollAnimation) {
  return AddMessage(chatSystemMessagePrefab.get(), message, isScrollAnimation, systemCharacterID);
}

ChatMessage* OrganizerController::AddMessage(ChatMessage* prefab, const std::string& message, bool isScrollAnimation,
                                             const std::string& writer) {
  // Tested before the template, so a post to a hidden view is a normal case and logs no error.
  if (!gameObject()->activeInHierarchy()) return nullptr;
  if (!prefab) {
    Platform::Log::Error("OrganizerController at {0}: no message template for {1}", gameObject()->Path(), message);
    return nullptr;
  }
  ChatManeger* chat = ChatManeger::Of(*this);
  if (chat && chat->Bottom())
    if (Platform::Text* notice = chat->Bottom()->NoMessagesText()) notice->gameObject()->SetActive(false);
  ChatMessage* copy = Platform::Instantiate(*prefab, transform());
  if (!copy) return nullptr;
  // Writer and text are filled in before the copy is activated, so a template kept inactive never
  // shows its placeholder content.
  copy->SetWriter(writer);
  copy->SetMessage(message);
  copy->transform()->SetAsLastSibling();
  copy->gameObject()->SetActive(true);
  if (isScrollAnimation) {
    Audio::SFXPlayer::Play(messageSFX, 1);
    // Called once the copy is in place; the scroll itself waits a frame for the layout to include
    // it.
    Scroll(true);
  }
  return copy;
}

}  // namespace Chat
