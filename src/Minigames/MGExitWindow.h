#pragma once
// The exit dialog of a separate mini-game scene: skip the scene for keys and
// go back to the story, or leave to the main menu.
#include "Windows/Window.h"

namespace Minigames {

class MGExitWindow : public Windows::Window {
  PLATFORM_OBJECT(MGExitWindow, Windows::Window)

 public:
  static constexpr float closeDelay = 1.5f;
  static constexpr float fadeTime = 1.5f;

  int skipCost = 1;

  void OnSkip();
  void OnExite();
  // Delayed call.
  void CloseScene();

 private:
  void FadeAndLoad(bool toMainMenu);
};

}  // namespace Minigames
