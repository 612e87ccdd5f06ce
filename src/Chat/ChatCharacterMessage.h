#pragma once
// The first line of a partner's message group: the line with the partner's
// name and picture beside it.
#include <string>

#include "Chat/ChatMessage.h"
#include "Platform/UI/Image.h"

namespace Chat {

class ChatCharacterMessage : public ChatMessage {
  PLATFORM_OBJECT(ChatCharacterMessage, ChatMessage)

 public:
  Platform::Ref<Platform::Text> characterIdText;
  Platform::Ref<Platform::Image> icon;

  Platform::Text* CharacterIDtext() const { return characterIdText.get(); }

  // The name label shows GameStrings::GetString(characterID) (the ID is the
  // key of the display name); the picture is the IconPool's, or none.
  virtual void SetCharacterID(const std::string& characterID);
};

}  // namespace Chat
