#pragma once
// A marker step: the story goes on at once. `mode` is kept in the data but
// not applied: the bottom bar already hides itself for every window and
// full-screen panel, and the top overlay is driven by those panels, so a
// step that hid them would leave them hidden when the panel closes.
#include "GameLogic/Action.h"
#include "Platform/Reflection/FieldCodec.h"

namespace GameLogic {

class ActionGUIPanels : public Action {
  PLATFORM_OBJECT(ActionGUIPanels, Action)

 public:
  enum class Mode { Show = 0, Hide = 1 };

  static constexpr const char* panelMode = "NoControls";
  static constexpr const char* returnPanelMode = "Normal";

  Mode mode = Mode::Show;

  void Execute() override {}
};

}  // namespace GameLogic

REFLECT_ENUM(GameLogic::ActionGUIPanels::Mode, {"Show", 0}, {"Hide", 1});
