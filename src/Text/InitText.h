#pragma once
// Sets the label on its object to the text of its key once, before its
// first frame. It keeps that text after a language change until the
// object is made again.
#include <string>

#include "Platform/Core/Behaviour.h"

namespace Text {

class InitText : public Platform::Behaviour {
  PLATFORM_OBJECT(InitText, Platform::Behaviour)

 public:
  const std::string& ID() const { return ID_; }
  void SetID(std::string key) { ID_ = std::move(key); }

  void Start() override;

 private:
  std::string ID_;
};

}  // namespace Text
