#pragma once
// A row of the messenger's start page: one partner (`characterId`, set in
// the scene) with the first line of the newest message of that chat. A tap
// on the row (OnButtonClick) opens the conversation.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

namespace Chat {

class ChatStartPageElementController : public Platform::Behaviour {
  PLATFORM_OBJECT(ChatStartPageElementController, Platform::Behaviour)

 public:
  std::string characterId;
  Platform::Ref<Platform::Text> messageText;

  const std::string& CharacterId() const { return characterId; }

  // The preview line; cut with an ellipsis where it would run past the
  // label's rect (the row shows one line).
  void SetText(const std::string& value);
  // Bound to the row's button: ChatManeger::Reopen(characterId).
  void OnButtonClick();
};

}  // namespace Chat
