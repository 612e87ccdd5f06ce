#pragma once
// The content of the conversation view and the parent of its message
// objects. Shown (enabled), it rebuilds the conversation CurrentChatID from
// the history in the save record; hidden, it destroys its messages. Posting
// a group live appends it to the history and shows it: the partner's first
// line at once, the rest through the footer's typing pauses.
//
// While the view is hidden nothing is created: a group posted then is in
// the history only, and the replay shows it, once, when the view is next
// shown (docs/chat.md).
#include <string>

#include "Chat/ChatCharacterMessage.h"
#include "Chat/ChatMessage.h"
#include "Persistence/ChatData.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"

namespace Chat {

class OrganizerController : public Platform::Behaviour {
  PLATFORM_OBJECT(OrganizerController, Platform::Behaviour)

 public:
  static constexpr const char* systemCharacterID = "SYSTEM_MESSAGE";
  static constexpr const char* messageSFX = "monolog";

  Platform::Ref<ChatMessage> chatMessagePrefab;
  Platform::Ref<ChatCharacterMessage> chatCharacterMessagePrefab;
  Platform::Ref<ChatMessage> myChatMessagePrefab;
  Platform::Ref<ChatMessage> chatSystemMessagePrefab;

  const std::string& CurrentChatID() const { return currentChatID_; }
  void SetCurrentChatID(std::string id) { currentChatID_ = std::move(id); }
  bool IsActive() const;

  // isSave true: the entry comes from the history, so it is not appended
  // again and shows without scrolling or sound.
  void AddCharacterMessage(Persistence::ChatData chatData, bool isSave);
  // The entry joins the conversation shown (its chatID is set to it); only
  // line 0 is shown.
  void AddMyCharacterMessage(Persistence::ChatData chatData, bool isSave);
  void AddSystemMessage(Persistence::ChatData chatData, bool isSave);

  ChatMessage* AddChatMessage(const std::string& message, bool isScrollAnimation);
  ChatMessage* AddMyChatMessage(const std::string& message, bool isScrollAnimation);
  ChatMessage* AddChatSystemMessage(const std::string& message, bool isScrollAnimation);
  // A copy of the template as the last message, showing the key's text;
  // with isScrollAnimation the "monolog" sound and a scroll to it. Null
  // while the view is hidden (nothing is shown then) or without a template.
  ChatMessage* AddMessage(ChatMessage* prefab, const std::string& message, bool isScrollAnimation,
                          const std::string& writer = {});

  // Counts the replays: a line printed after the view was rebuilt is
  // already shown by the replay.
  int ShowCount() const { return showCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Scroll(bool isScrollAnimation);

  std::string currentChatID_;
  int showCount_ = 0;
};

}  // namespace Chat
