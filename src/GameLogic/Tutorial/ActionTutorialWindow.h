#pragma once
// Shows a message window with the text of the key `message` beside a named
// object (Show), or takes it away (Hide). The step starts, waits one frame
// and completes. The window goes in the other half of the screen from its
// target (the dialog windows fill the bottom), in the middle without one;
// `size` is its size (0 keeps the template's). One window at a time.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Core/Math.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionTutorialWindow : public Action {
  PLATFORM_OBJECT(ActionTutorialWindow, Action)

 public:
  enum class Mode { Show = 0, Hide = 1 };
  static constexpr const char* windowName = "TutorialWindow";

  Mode mode = Mode::Show;
  std::string message;
  std::string namedObjectID;
  Platform::Vector2 size;
  // Resource name of the window's template (a label named "Text" inside).
  std::string windowTemplate = "Tutorial/Window";

  void Execute() override;

 private:
  void Apply();
  Platform::Routine FrameRoutine();
};

}  // namespace GameLogic

REFLECT_ENUM(GameLogic::ActionTutorialWindow::Mode, {"Show", 0}, {"Hide", 1});
