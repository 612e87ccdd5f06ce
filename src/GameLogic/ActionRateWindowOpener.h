#pragma once
// Opens the rating window (RateWindow, the window manager's window of that type) and
// waits until it is closed.
#include "GameLogic/ActionWindowOpener.h"

namespace GameLogic {

class ActionRateWindowOpener : public ActionWindowOpener {
  PLATFORM_OBJECT(ActionRateWindowOpener, ActionWindowOpener)

 public:
  static constexpr const char* windowType = "RateWindow";

  // Does nothing, and does not wait, once the player has rated the game.
  void Execute() override;

 protected:
  Windows::Window* FindWindow() const override { return ManagedWindow(windowType); }
  std::string WindowDescription() const override { return "RateWindow in the window manager"; }
};

}  // namespace GameLogic
