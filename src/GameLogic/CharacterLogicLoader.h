#pragma once
// Puts the current character's story into the story scene: when created, a
// copy of the template "CharactersLogic/<main character>" becomes the only
// child of this object. That copy holds the chapters and their manager.
//
// An object that already has children keeps them: a story placed in the
// scene by hand (for development) is played as it is.
#include <string>

#include "Platform/Core/Behaviour.h"

namespace GameLogic {

class CharacterLogicLoader : public Platform::Behaviour {
  PLATFORM_OBJECT(CharacterLogicLoader, Platform::Behaviour)

 public:
  static constexpr const char* messagePrefabTemplate = "CharactersLogic/{0}";

  // "CharactersLogic/CHLOE" for "CHLOE".
  static std::string TemplateName(const std::string& characterName);

 protected:
  void Awake() override;
};

}  // namespace GameLogic
