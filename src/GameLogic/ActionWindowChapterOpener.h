#pragma once
// Opens the chapter cliffhanger window (ChapterOpenWindow, the window manager's window of that type) and
// waits until it is closed.
#include "GameLogic/ActionWindowOpener.h"

namespace GameLogic {

class ActionWindowChapterOpener : public ActionWindowOpener {
  PLATFORM_OBJECT(ActionWindowChapterOpener, ActionWindowOpener)

 public:
  static constexpr const char* windowType = "ChapterOpenWindow";

 protected:
  Windows::Window* FindWindow() const override { return ManagedWindow(windowType); }
  std::string WindowDescription() const override { return "ChapterOpenWindow in the window manager"; }
};

}  // namespace GameLogic
