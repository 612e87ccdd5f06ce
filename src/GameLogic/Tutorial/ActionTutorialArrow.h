#pragma once
// Shows an arrow pointing at a named object (Show) or takes it away (Hide).
// The step starts, waits one frame and completes. The arrow of the template
// points along +x; `rotation` turns it (degrees, counter-clockwise) and
// `flipX` mirrors it, so it then points the other way. One arrow at a time.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionTutorialArrow : public Action {
  PLATFORM_OBJECT(ActionTutorialArrow, Action)

 public:
  enum class Mode { Show = 0, Hide = 1 };
  static constexpr const char* arrowName = "TutorialArrow";

  Mode mode = Mode::Show;
  std::string namedObjectID;
  float rotation = 0;
  bool flipX = false;
  // Resource name of the arrow picture's template.
  std::string arrowTemplate = "Tutorial/Arrow";

  void Execute() override;

 private:
  void Apply();
  Platform::Routine FrameRoutine();
};

}  // namespace GameLogic

REFLECT_ENUM(GameLogic::ActionTutorialArrow::Mode, {"Show", 0}, {"Hide", 1});
