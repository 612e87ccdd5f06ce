#pragma once
// Opens the credits window (CreditsWindow, the window manager's window of that type) and
// waits until it is closed.
#include "GameLogic/ActionWindowOpener.h"

namespace GameLogic {

class ActionCreditsWindowOpener : public ActionWindowOpener {
  PLATFORM_OBJECT(ActionCreditsWindowOpener, ActionWindowOpener)

 public:
  static constexpr const char* windowType = "CreditsWindow";

 protected:
  Windows::Window* FindWindow() const override { return ManagedWindow(windowType); }
  std::string WindowDescription() const override { return "CreditsWindow in the window manager"; }
};

}  // namespace GameLogic
