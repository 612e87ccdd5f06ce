#pragma once
// A character's play button in the main menu. Its label says PLAY for the
// current character, REPLAY for one already played (every one once the game
// is over), NOT_AVAILABLE (and the button off) for one still ahead. Playing
// the current story continues it; anything else asks first and then starts
// that character afresh, keeping the coins, keys and settings.
#include <string>

#include "Persistence/SaveData.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Windows/MainMenu.h"

namespace Windows {

class MMButtonPalyController : public Platform::Behaviour {
  PLATFORM_OBJECT(MMButtonPalyController, Platform::Behaviour)

 public:
  static constexpr float continueDelay = 0.3f;

  int characterIndex = 0;
  Platform::Ref<MainMenu> mainMenu;

  // Any flag whose name contains "GAME_OVER".
  static bool IsGameFinished(const Persistence::SaveData& record);
  // "PLAY", "REPLAY" or "NOT_AVAILABLE".
  static std::string LabelKey(int characterIndex, const Persistence::SaveData& record);

  void OnClickButtonPlay();

 protected:
  void Awake() override;
};

}  // namespace Windows
