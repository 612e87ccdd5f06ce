#pragma once
// Opens a window and holds the story until it is closed again. The window
// is `window` (set in the scene data); the other openers derive from this
// class and name their window by type instead.
//
// A window that is missing, or that refuses to open (a disabled window),
// does not hold the story: the step finishes in the frame it started, and a
// missing window is reported in the log.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"
#include "Windows/Window.h"

namespace GameLogic {

class ActionWindowOpener : public Action {
  PLATFORM_OBJECT(ActionWindowOpener, Action)

 public:
  Platform::Ref<Windows::Window> window;

  void Execute() override;

 protected:
  // The window to open; null when there is none (the caller reports it).
  virtual Windows::Window* FindWindow() const { return window.get(); }
  // What the error names when FindWindow finds nothing.
  virtual std::string WindowDescription() const { return "window (the field \"window\" is not set)"; }
  virtual void OpenWindow(Windows::Window& target) { target.Open(); }

  // The window of the scene's window manager that has the registered type
  // `typeName`; null without a manager or such a window.
  static Windows::Window* ManagedWindow(const char* typeName);

 private:
  Platform::Routine OpenRoutine();
};

}  // namespace GameLogic
