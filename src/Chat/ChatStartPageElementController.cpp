/*
 * Flattens a message to one line, trims it by measuring until it fits its label, and passes a tap
 * on to the chat with the row's own ID.
 */
#include "Chat/ChatStartPageElementController.h"

#include "Chat/ChatManeger.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/Utf8.h"

namespace Chat {

REGISTER_TYPE(ChatStartPageElementController) {
  type.Field("characterId", &ChatStartPageElementController::characterId)
      .Field("messageText", &ChatStartPageElementController::messageText)
      .Method("SetText", &ChatStartPageElementController::SetText)
      .Method("OnButtonClick", &ChatStartPageElementController::OnButtonClick);
}

void ChatStartPageElementController::SetText(const std::string& value) {
  Platform::Text* label = messageText.get();
  if (!label) return;
  std::string line = value;
  for (char& c : line)
    if (c == '\n') c = ' ';
  label->SetText(line);
  auto* rt = dynamic_cast<Platform::RectTransform*>(label->transform());
  // Without a RectTransform the width counts as 0, and the text then stays uncut, as there is
  // nothing to measure against.
  const float width = rt ? rt->rect().width : 0;
  if (!(width > 0) || label->preferredWidth() <= width) return;
  // The longest start of the line that fits with the ellipsis.
  size_t keep = Platform::Utf8::CountCharacters(line);
  // Each pass drops one more character and measures again: a line of 20 characters is tried with
  // 19, then 18. If nothing fits, the ellipsis alone remains.
  while (keep > 0) {
    --keep;
    label->SetText(std::string(Platform::Utf8::Prefix(line, keep)) + "…");
    if (label->preferredWidth() <= width) return;
  }
}

void ChatStartPageElementController::OnButtonClick() {
  ChatManeger* chat = ChatManeger::Of(*this);
  if (!chat) {
    Platform::Log::Error("ChatStartPageElementController at {0}: no ChatManeger to open {1}", gameObject()->Path(),
                         characterId);
    return;
  }
  chat->Reopen(characterId);
}

}  // namespace Chat
