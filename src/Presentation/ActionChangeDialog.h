#pragma once
// A choice: a line of the playable character with option buttons below it.
// The option picked runs its own step; it is remembered in the save path (so
// a resumed story, or one that steps back here, runs it again without
// asking) and, when `triggerName` is set, written as a story flag with the
// option's number. Option 0 may cost coins; the main-character window takes
// the payment before it reports the pick.
#include <string>
#include <vector>

#include "GameLogic/Action.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Routines/Routine.h"
#include "Presentation/ActionMainCharacterDialog.h"
#include "Presentation/MainDialogWindowController.h"

namespace GameLogic {

// One option: the key of its button label and the step it runs (may be
// none: the choice then just finishes).
struct ChangeData {
  std::string textID;
  Platform::Ref<Action> action;

  static void Describe(Platform::RecordBuilder<ChangeData>& b) {
    b.Field("textID", &ChangeData::textID).Field("action", &ChangeData::action);
  }
};

class ActionChangeDialog : public Presentation::ActionMainCharacterDialog {
  PLATFORM_OBJECT(ActionChangeDialog, Presentation::ActionMainCharacterDialog)

 public:
  // Coins asked for option 0; 0 makes every option free.
  int cost = 0;
  // The flag written with the option's number; empty writes none.
  std::string triggerName;
  std::vector<::GameLogic::ChangeData> changeData;
  // The option picked; -1 while the choice is open.
  int currentActionIndex = -1;

  // The step of the option picked; null while open or for an option without
  // a step.
  Action* CurrentAction() const;
  const std::vector<::GameLogic::ChangeData>& ChangeData() const { return changeData; }

  // Asks the choice, or runs the option already picked without asking.
  void Execute() override;
  void SetSaveIndex() override;
  void Load(int i) override;

 private:
  void Ask();
  // The pick reported by the window.
  void OnClickChangeButton(int index);
  Platform::Routine LabelRoutine();
  Platform::Routine OptionRoutine(Platform::Ref<Action> option);

  Platform::Ref<Presentation::MainDialogWindowController> window_;
  Platform::Subscription pick_;
};

}  // namespace GameLogic
