#pragma once
// The character window of the main menu: a character's picture, name and
// description, with the play button for a story that is written (it presses
// that character's card button, and is off while the card's is) and a
// "not yet" notice for the others.
#include <string>
#include <vector>

#include "GameLogic/ObjectMarker.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Windows/MMButtonPalyController.h"
#include "Windows/Window.h"

namespace Windows {

class MMCharactersWindow : public Window {
  PLATFORM_OBJECT(MMCharactersWindow, Window)

 public:
  static constexpr const char* prefixID = "_DESCRIPTION";
  // The stories a player can open from this window.
  static bool IsWritten(const std::string& ID);

  Platform::Ref<Platform::Text> nameCharacter;
  Platform::Ref<Platform::Text> descriptionCharacter;
  Platform::Ref<Platform::Button> bttnPaly;
  Platform::Ref<Platform::GameObject> bttnNotPlay;
  std::vector<Platform::Ref<GameLogic::ObjectMarker>> characters;
  // The cards' play buttons, in the order of `characters`.
  std::vector<Platform::Ref<MMButtonPalyController>> playButtons;

  // Bound to the character pictures of the menu.
  void SetCharacter(const std::string& ID);
  // Bound to the window's play button: closes the window and plays the shown story.
  void Play();

 private:
  Platform::Ref<MMButtonPalyController> shownButton;
};

}  // namespace Windows
