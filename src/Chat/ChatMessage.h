#pragma once
// One line in the conversation view: a label inside a bubble. SetMessage
// writes the line's text, breaking it with real newlines between words so
// that no line is wider than `maxSaze` (the label does no wrapping of its
// own), then sizes the bubble to the label and the message's own rect to
// the bubble, so the organizer's layout can stack it.
//
// Template layout this relies on: the message's rect and the bubble are
// anchored by their top edges (the bubble's y is its distance below the
// message's top), and the label fills the bubble less `padding`.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

namespace Chat {

class ChatMessage : public Platform::Behaviour {
  PLATFORM_OBJECT(ChatMessage, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Text> text;
  // The widest a line may be, in the label's layout units.
  float maxSaze = 640;
  Platform::Ref<Platform::RectTransform> bubble;
  // Between the label and the bubble's edges (x each side, y top and bottom).
  Platform::Vector2 padding{28, 18};
  // The message is never lower than this (room for a picture beside it).
  float minHeight = 0;

  Platform::Text* Text() const { return text.get(); }

  // The label shows GameStrings::GetString(messagekey), wrapped.
  virtual void SetMessage(const std::string& messagekey);

  // Who wrote the line (a character ID, or "SYSTEM_MESSAGE"); the snapshot
  // reports it. Set by the organizer.
  const std::string& Writer() const { return writer_; }
  void SetWriter(std::string writer) { writer_ = std::move(writer); }

 protected:
  // Bubble to the label, message to the bubble.
  void FitToText();

 private:
  std::string writer_;
};

}  // namespace Chat
