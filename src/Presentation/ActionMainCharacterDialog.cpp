/*
 * Shows a spoken line and holds the story until its window is tapped. Execute calls ShowLine,
 * which asks the virtual DialogWindow and SpeakerID where the line goes and who says it, so
 * derived steps change only those. The tap subscription then leads to OnTap, which completes the
 * step.
 */
#include "Presentation/ActionMainCharacterDialog.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/ReadingComfort.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Presentation {

REGISTER_TYPE(ActionMainCharacterDialog) {
  type.Field("emotionsMode", &ActionMainCharacterDialog::emotionsMode)
      .Field("textID", &ActionMainCharacterDialog::textID);
}

std::string ActionMainCharacterDialog::Message() const { return Text::GameStrings::GetString(textID); }

CharacterDialogWindowController* ActionMainCharacterDialog::DialogWindow(DialogsManeger& manager) const {
  return manager.MainCharacterWindow();
}

std::string ActionMainCharacterDialog::SpeakerID() const { return DialogsManeger::MainCharacterID(); }

CharacterDialogWindowController* ActionMainCharacterDialog::ShowLine() {
  DialogsManeger* manager = UIManager::DialogsManeger();
  CharacterDialogWindowController* window = manager ? DialogWindow(*manager) : nullptr;
  if (!window) {
    Platform::Log::Error("{0} at {1}: no dialog window for line {2}; skipped", GetType().Name(), gameObject()->Path(),
                         textID);
    return nullptr;
  }
  // Execute subscribes to the window returned here; a null result makes it skip the line.
  return manager->ShowCharacterDialog(window, Message(), emotionsMode, SpeakerID());
}

void ActionMainCharacterDialog::Execute() {
  StartExecution();
  CharacterDialogWindowController* window = ShowLine();
  if (!window) {
    CompleteExecution();
    return;
  }
  ReadingComfort::BeginLine(*this);
  // The handler tests this Ref before use, so a tap arriving once the step is gone does nothing.
  Platform::Ref<ActionMainCharacterDialog> self(this);
  // A step run again (stepping back) holds one handler: this replaces the
  // earlier.
  tap_ = window->ClickDialog().Subscribe([self] {
    if (self) self->OnTap();
  });
}

void ActionMainCharacterDialog::OnTap() {
  // Dropped first, so a second tap cannot complete the step twice. EndLine comes before
  // CompleteExecution: if completing starts the next line, this call must not end that one's
  // reading.
  tap_.Reset();
  ReadingComfort::EndLine();
  CompleteExecution();
}

}  // namespace Presentation
