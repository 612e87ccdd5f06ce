/*
 * Writes a message into its label, breaks it to fit, and sizes the bubble and the message's rect
 * around it. SetMessage uses the label itself as the ruler, setting trial texts and reading
 * preferredWidth, so FitToText must come last, once the final text is in place.
 */
#include "Chat/ChatMessage.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Text/GameStrings.h"

namespace Chat {

REGISTER_TYPE(ChatMessage) {
  type.Field("text", &ChatMessage::text)
      .Field("maxSaze", &ChatMessage::maxSaze)
      .Field("bubble", &ChatMessage::bubble)
      .Field("padding", &ChatMessage::padding)
      .Field("minHeight", &ChatMessage::minHeight)
      .Method("SetMessage", &ChatMessage::SetMessage);
}

void ChatMessage::SetMessage(const std::string& messagekey) {
  Platform::Text* label = text.get();
  if (!label) return;
  const std::string message = ::Text::GameStrings::GetString(messagekey);
  // Breaks are real newlines, so the label itself must not wrap.
  label->SetHorizontalOverflow(Platform::HorizontalWrapMode::Overflow);
  label->SetText(message);
  if (label->preferredWidth() > maxSaze) {
    std::string accumulated;
    size_t start = 0;
    // The end position is included so that a trailing space yields one last empty word and is
    // kept; after the last word start is size + 1 and the loop ends.
    while (start <= message.size()) {
      size_t space = message.find(' ', start);
      if (space == std::string::npos) space = message.size();
      const std::string word = message.substr(start, space - start);
      label->SetText(accumulated.empty() ? word : accumulated + " " + word);
      // A word that does not fit after the others starts a new line; the
      // first word stays on the first line whatever its width.
      if (label->preferredWidth() > maxSaze && !accumulated.empty()) label->SetText(accumulated + "\n" + word);
      // Takes back whichever trial was kept. With a limit of 640, words 300, 300 and 200 wide and
      // spaces of 10, the trials measure 300, 610 and 820, so the third word moves to a new line.
      accumulated = label->text();
      start = space + 1;
    }
  }
  FitToText();
}

void ChatMessage::FitToText() {
  Platform::Text* label = text.get();
  if (!label) return;
  const float width = label->preferredWidth();
  const float height = label->preferredHeight();
  float bottom = height + 2 * padding.y;
  if (Platform::RectTransform* frame = bubble.get()) {
    frame->SetSizeWithCurrentAnchors(0, width + 2 * padding.x);
    frame->SetSizeWithCurrentAnchors(1, height + 2 * padding.y);
    // The bubble hangs below the top edge, so its y is negative. A label 40 high with padding 18
    // gives a bubble of 76; at y = -10 the message's bottom is 10 + 76 = 86, unless minHeight is
    // larger.
    bottom = -frame->anchoredPosition().y + frame->rect().height;
  }
  if (auto* own = dynamic_cast<Platform::RectTransform*>(transform()))
    own->SetSizeWithCurrentAnchors(1, std::max(minHeight, bottom));
}

}  // namespace Chat
