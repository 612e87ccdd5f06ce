#pragma once
// The character window of the main menu: a character's picture, name and
// description, with the play button for the one story that can be played
// (CHLOE's) and a "not yet" notice for the others.
#include <string>
#include <vector>

#include "GameLogic/ObjectMarker.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Windows/Window.h"

namespace Windows {

class MMCharactersWindow : public Window {
  PLATFORM_OBJECT(MMCharactersWindow, Window)

 public:
  static constexpr const char* prefixID = "_DESCRIPTION";
  static constexpr const char* playableID = "CHLOE";

  Platform::Ref<Platform::Text> nameCharacter;
  Platform::Ref<Platform::Text> descriptionCharacter;
  Platform::Ref<Platform::Button> bttnPaly;
  Platform::Ref<Platform::GameObject> bttnNotPlay;
  std::vector<Platform::Ref<GameLogic::ObjectMarker>> characters;

  // Bound to the character pictures of the menu.
  void SetCharacter(const std::string& ID);
};

}  // namespace Windows
