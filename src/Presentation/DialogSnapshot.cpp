// Snapshot fields of the dialog windows: `dialog` (the current window, its
// speaker and emotion, the line as shown, how many lines were put up) and `choices` (the option buttons
// on screen, with the object path a `tap` takes).
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Text.h"
#include "Presentation/CharacterDialogWindowController.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/KeptBelowUIManager.h"
#include "Presentation/MainDialogWindowController.h"
#include "Presentation/UIManager.h"

namespace Presentation {

namespace {

// The result can be null, and both snapshot fields test for it before use.
DialogsManeger* Dialogs() { return KeptBelowUIManager<DialogsManeger>(&UIManager::DialogsManeger<DialogsManeger>); }

// Identifies the window by comparing pointers with the manager's four windows; a current window
// that is none of them is reported as "other".
const char* WindowName(const DialogsManeger& manager, const DialogWindowController* window) {
  if (!window) return "none";
  if (window == manager.NarrativeWindow()) return "narrative";
  if (window == manager.MainCharacterWindow()) return "main";
  if (window == manager.CharacterWindow()) return "character";
  if (window == manager.NotCharacterWindow()) return "notCharacter";
  return "other";
}

Platform::Json DialogField() {
  // These defaults are what a reader gets when no window is current. The "shown" key is added only
  // when a manager exists, so it can be absent.
  Platform::Json dialog = {{"window", "none"}, {"speaker", nullptr}, {"emotion", nullptr}, {"text", nullptr}};
  DialogsManeger* manager = Dialogs();
  if (manager) dialog["shown"] = manager->ShownLines();
  DialogWindowController* window = manager ? manager->currenteWindow.get() : nullptr;
  if (!window) return dialog;
  dialog["window"] = WindowName(*manager, window);
  dialog["text"] = window->DescriptoinText();
  // Only character windows, derived classes included, have a speaker. With an empty speaker ID
  // both speaker and emotion stay null, so they are filled in together or not at all.
  if (auto* character = dynamic_cast<CharacterDialogWindowController*>(window)) {
    if (!character->SpeakerID().empty()) {
      dialog["speaker"] = character->SpeakerID();
      dialog["emotion"] = CharacterEmotionsController::EmotionName(character->SpeakerMode());
    }
  }
  return dialog;
}

Platform::Json ChoicesField() {
  Platform::Json choices = Platform::Json::array();
  DialogsManeger* manager = Dialogs();
  MainDialogWindowController* window = manager ? manager->MainCharacterWindow() : nullptr;
  if (!window) return choices;
  // The index is the button's place in changeButtons, not its place in the output: with buttons 0
  // and 2 on screen and 1 hidden, the entries carry 0 and 2.
  for (size_t i = 0; i < window->changeButtons.size(); ++i) {
    Platform::Button* button = window->changeButtons[i].get();
    if (!button || !button->gameObject()->activeInHierarchy()) continue;
    std::string label;
    // Children are searched in order and the first one that yields a text component gives the
    // label; without one the label stays empty.
    for (const auto& child : button->gameObject()->Children())
      if (auto* text = child->GetComponentInChildren<Platform::Text>(true)) {
        label = text->text();
        break;
      }
    // Only the first button can carry a price, and only while its second child is active; in other
    // cases the cost is reported as 0.
    const bool priced =
        i == 0 && button->gameObject()->childCount() > 1 && button->gameObject()->GetChild(1)->activeSelf();
    choices.push_back({{"index", static_cast<int>(i)},
                       {"text", label},
                       {"cost", priced ? window->costChangeButton : 0},
                       {"path", button->gameObject()->Path()}});
  }
  return choices;
}

// Initialising this constant is what registers the two fields, so no other code has to call in
// here; the value itself carries no information.
[[maybe_unused]] const bool snapshotRegistered = [] {
  Platform::Snapshot::RegisterField("dialog", DialogField);
  Platform::Snapshot::RegisterField("choices", ChoicesField);
  return true;
}();

}  // namespace

}  // namespace Presentation
