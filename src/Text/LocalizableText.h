#pragma once
// Puts the text of its key into the label on its object, each time it is
// enabled and when it gets the message "SetStringFromKey" (sent after a
// language change), so it follows the language.
#include <string>

#include "Platform/Core/Behaviour.h"

namespace Text {

class LocalizableText : public Platform::Behaviour {
  PLATFORM_OBJECT(LocalizableText, Platform::Behaviour)

 public:
  const std::string& StringKey() const { return stringKey_; }
  // For objects built in code; scenes set it as the field "stringKey".
  void SetStringKey(std::string key) { stringKey_ = std::move(key); }

  void SetStringFromKey();

  void OnEnable() override;

 private:
  std::string stringKey_;
};

}  // namespace Text
