#include "Presentation/ActionChangeDialog.h"

#include "GameLogic/ChildSavePath.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/MainDialogWindowController.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace GameLogic {

REGISTER_TYPE(ActionChangeDialog) {
  type.Field("cost", &ActionChangeDialog::cost)
      .Field("triggerName", &ActionChangeDialog::triggerName)
      .Field("changeData", &ActionChangeDialog::changeData)
      .Field("currentActionIndex", &ActionChangeDialog::currentActionIndex);
}

Action* ActionChangeDialog::CurrentAction() const {
  if (currentActionIndex < 0 || currentActionIndex >= static_cast<int>(changeData.size())) return nullptr;
  return changeData[static_cast<size_t>(currentActionIndex)].action.get();
}

void ActionChangeDialog::Execute() {
  // Reached again while an earlier run still waits on its option (stepped
  // back past): one routine follows the option.
  StopAllCoroutines();
  StartExecution();
  if (currentActionIndex >= 0) {
    // Picked already (a resumed story, or stepping back here): the option
    // runs again without the line, the buttons, a charge or a new flag.
    StartCoroutine(OptionRoutine(CurrentAction()));
    return;
  }
  Ask();
}

void ActionChangeDialog::Ask() {
  Presentation::DialogsManeger* manager = Presentation::UIManager::DialogsManeger();
  Presentation::MainDialogWindowController* window = manager ? manager->MainCharacterWindow() : nullptr;
  if (!window) {
    // Nobody can pick, and a pick the player never made must not be
    // recorded: the story goes on past the choice.
    Platform::Log::Error("ActionChangeDialog at {0}: no main-character window to ask {1}; skipped",
                         gameObject()->Path(), textID);
    CompleteExecution();
    return;
  }
  // A choice asked again (stepped back from and reached anew) holds one
  // subscription: the new one replaces the earlier.
  window_ = window;
  window->SetIsChangeButton(true);
  Platform::Ref<ActionChangeDialog> self(this);
  pick_ = window->ClickChangeButton().Subscribe([self](int index) {
    if (self) self->OnClickChangeButton(index);
  });
  window->HideChangeButtons();
  manager->ShowCharacterDialog(window, Message(), emotionsMode, Presentation::DialogsManeger::MainCharacterID());
  window->SetIsChangeButton(false);
  StartCoroutine(LabelRoutine());
}

Platform::Routine ActionChangeDialog::LabelRoutine() {
  co_await Platform::NextFrame();
  Presentation::DialogsManeger* manager = Presentation::UIManager::DialogsManeger();
  Presentation::MainDialogWindowController* window = window_.get();
  if (!manager || !window || currentActionIndex >= 0) co_return;
  const Platform::Color color = manager->GetEmotionsColor(static_cast<int>(emotionsMode));
  for (size_t i = 0; i < changeData.size(); ++i)
    window->SetChangeButtonsText(static_cast<int>(i), Text::GameStrings::GetString(changeData[i].textID), color, cost);
}

void ActionChangeDialog::OnClickChangeButton(int index) {
  if (currentActionIndex >= 0) return;
  if (index < 0 || index >= static_cast<int>(changeData.size())) {
    Platform::Log::Warning(
        "ActionChangeDialog at {0}: option {1} does not exist (there are {2}); the choice stays open",
        gameObject()->Path(), index, changeData.size());
    return;
  }
  pick_.Reset();
  // The buttons of a decided choice go away with it.
  if (window_) window_->HideChangeButtons();
  currentActionIndex = index;
  if (!triggerName.empty())
    Persistence::SaveManager::SaveData().triggerDataList.push_back({triggerName, std::to_string(index)});
  StartCoroutine(OptionRoutine(CurrentAction()));
}

Platform::Routine ActionChangeDialog::OptionRoutine(Platform::Ref<Action> option) {
  if (IsRunnable(option.get())) {
    // Still running from an earlier run of the choice (the story stepped
    // back past it): starting it again would run its steps twice.
    if (!option->IsExecuting()) option->Run();
    while (option && option->IsExecuting()) co_await Platform::NextFrame();
  }
  CompleteExecution();
}

void ActionChangeDialog::SetSaveIndex() {
  // An open choice adds nothing: a resumed story asks it again.
  ChildSavePath::Write(currentActionIndex, CurrentAction());
}

void ActionChangeDialog::Load(int i) {
  // An option number the choice does not have opens it again: the player is
  // asked, as on a first run. An option may have no step.
  if (auto entry = ChildSavePath::Read(
          *this, i, static_cast<int>(changeData.size()),
          [this](int k) { return changeData[static_cast<size_t>(k)].action.get(); }, "no option with that number",
          "the option has no step"))
    currentActionIndex = *entry;
}

}  // namespace GameLogic
