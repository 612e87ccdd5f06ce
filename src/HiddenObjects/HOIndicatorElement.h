#pragma once
// One line of the hidden-object indicator: a label with the localised name
// of the item assigned to it. Show(name) types the name in; Show(nullopt)
// fades the line out and, once it is gone, asks the indicator whether every
// line is done.
#include <optional>
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Text.h"

namespace HiddenObjects {

class HOIndicatorElement : public Platform::Behaviour {
  PLATFORM_OBJECT(HOIndicatorElement, Platform::Behaviour)

 public:
  static constexpr float typingTime = 0.5f;
  static constexpr float fadeTime = 0.4f;

  // The label, looked up on the line's own object on first use.
  Platform::Text* text();
  // The key of the name shown last (kept after the line has been emptied).
  const std::string& NameID() const { return nameID; }

  // A non-empty key: active, typed in; an empty one: active, label as it
  // is; none: faded out over 0.4 s, then inactive and CheckComplete.
  void Show(const std::optional<std::string>& value);
  // The form callback lists and messages call by name (a text).
  void ShowName(const std::string& value) { Show(value); }

  std::string nameID;
  Platform::Ref<Platform::Text> _text;

 private:
  void OnFadedOut();

  Platform::TweenHandle typing_;
  Platform::TweenHandle fading_;
};

}  // namespace HiddenObjects
