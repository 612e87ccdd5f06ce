#pragma once
// Keeps its object active only in one interface language (pictures with
// words drawn in them). Decided once, when the object first becomes active.
#include <string>

#include "Platform/Core/Behaviour.h"

namespace Text {

class ObjectLanguageActivator : public Platform::Behaviour {
  PLATFORM_OBJECT(ObjectLanguageActivator, Platform::Behaviour)

 public:
  // Two-letter code: "ru" or "en".
  const std::string& language() const { return language_; }
  void SetLanguage(std::string code) { language_ = std::move(code); }

  void Awake() override;

 private:
  std::string language_;
};

}  // namespace Text
