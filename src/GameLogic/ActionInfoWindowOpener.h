#pragma once
// Opens the information window with the text of string key `key`, in the
// story's blue, and waits until it is closed.
#include <string>

#include "GameLogic/ActionWindowOpener.h"
#include "Platform/Core/Math.h"

namespace GameLogic {

class ActionInfoWindowOpener : public ActionWindowOpener {
  PLATFORM_OBJECT(ActionInfoWindowOpener, ActionWindowOpener)

 public:
  static constexpr const char* windowType = "InformWindow";
  // 8-bit (29, 94, 137, 255).
  static Platform::Color TextColor();

  std::string key;

 protected:
  Windows::Window* FindWindow() const override;
  std::string WindowDescription() const override { return "InformWindow in the window manager"; }
  void OpenWindow(Windows::Window& target) override;
};

}  // namespace GameLogic
