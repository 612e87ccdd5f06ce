#pragma once
// A one-frame pause in the story. `mode` is kept in the data but not
// applied: input is blocked and released only by the animations that
// need it (the UI's input blocker counts them), so a step that switched
// input on or off by itself would unbalance that count.
#include "GameLogic/Action.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionUIManager : public Action {
  PLATFORM_OBJECT(ActionUIManager, Action)

 public:
  enum class Mode { EnableAllInput = 0, DisableAllInput = 1 };

  Mode mode = Mode::EnableAllInput;

  void Execute() override;

 private:
  Platform::Routine WaitRoutine();
};

}  // namespace GameLogic

REFLECT_ENUM(GameLogic::ActionUIManager::Mode, {"EnableAllInput", 0}, {"DisableAllInput", 1});
