#include "Presentation/ActionNarrativeDialog.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/ReadingComfort.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Presentation {

REGISTER_TYPE(ActionNarrativeDialog) { type.Field("ID", &ActionNarrativeDialog::ID); }

std::string ActionNarrativeDialog::Message() const { return Text::GameStrings::GetString(ID); }

void ActionNarrativeDialog::Execute() {
  StartExecution();
  Persistence::SaveManager::SaveGame();
  DialogsManeger* manager = UIManager::DialogsManeger();
  DialogWindowController* window = manager ? manager->ShowDialog(manager->NarrativeWindow(), Message()) : nullptr;
  if (!window) {
    // Nothing could show the line; the story goes on rather than wait for a
    // tap that cannot come.
    Platform::Log::Error("ActionNarrativeDialog at {0}: no narrative window for line {1}; skipped",
                         gameObject()->Path(), ID);
    CompleteExecution();
    return;
  }
  ReadingComfort::BeginLine(*this);
  Platform::Ref<ActionNarrativeDialog> self(this);
  // A step run again (stepping back) holds one handler: this replaces the
  // earlier.
  tap_ = window->ClickDialog().Subscribe([self] {
    if (self) self->OnTap();
  });
}

void ActionNarrativeDialog::OnTap() {
  tap_.Reset();
  ReadingComfort::EndLine();
  CompleteExecution();
}

}  // namespace Presentation
