/*
 * Labels a character's play button from the saved record and acts on its click. Awake and
 * OnClickButtonPlay make the same split: earlier characters are replays, the current one
 * continues, later ones are locked, and once the game is finished all of them are replays. A
 * replay first asks through the InformWindow, whose button callback changes the record and then
 * starts play.
 */
#include "Windows/MMButtonPalyController.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/WindowManager.h"

namespace Windows {

using Persistence::SaveManager;

REGISTER_TYPE(MMButtonPalyController) {
  type.Field("characterIndex", &MMButtonPalyController::characterIndex)
      .Field("mainMenu", &MMButtonPalyController::mainMenu)
      .Method("OnClickButtonPlay", &MMButtonPalyController::OnClickButtonPlay);
}

bool MMButtonPalyController::IsGameFinished(const Persistence::SaveData& record) {
  // The text may stand anywhere in the ID, so IDs with a prefix or suffix around it count as well.
  for (const Persistence::TriggerData& flag : record.triggerDataList)
    if (flag.triggerID.find("GAME_OVER") != std::string::npos) return true;
  return false;
}

std::string MMButtonPalyController::LabelKey(int characterIndex, const Persistence::SaveData& record) {
  // With current character 2 in an unfinished game, 0 and 1 give REPLAY, 2 gives PLAY and 3 gives
  // NOT_AVAILABLE. The finished test comes first so that 2 and 3 then give REPLAY too.
  if (characterIndex < record.currentCharacterID || IsGameFinished(record)) return "REPLAY";
  if (characterIndex == record.currentCharacterID) return "PLAY";
  return "NOT_AVAILABLE";
}

void MMButtonPalyController::Awake() {
  // The label is chosen once, here; the click handler reads the record afresh.
  const std::string key = LabelKey(characterIndex, SaveManager::SaveData());
  if (Platform::Text* label = GetComponentInChildren<Platform::Text>(true))
    label->SetText(Text::GameStrings::GetString(key));
  else
    Platform::Log::Error("MMButtonPalyController on {0}: the button has no label", gameObject()->Path());
  if (key == "NOT_AVAILABLE")
    if (auto* button = GetComponent<Platform::Button>()) button->SetInteractable(false);
}

void MMButtonPalyController::OnClickButtonPlay() {
  const Persistence::SaveData& record = SaveManager::SaveData();
  if (characterIndex > record.currentCharacterID && !IsGameFinished(record)) return;  // not yet playable
  MainMenu* menu = mainMenu.get();
  if (!menu) {
    Platform::Log::Error("MMButtonPalyController on {0}: mainMenu is not set", gameObject()->Path());
    return;
  }
  if (characterIndex == record.currentCharacterID && !IsGameFinished(record)) {
    menu->OnClickButtonPlay(continueDelay);
    return;
  }
  WindowManager* windows = WindowManager::Instance();
  InformWindow* inform = windows ? windows->Get<InformWindow>() : nullptr;
  if (!inform) {
    Platform::Log::Error("MMButtonPalyController on {0}: there is no InformWindow to confirm the replay",
                         gameObject()->Path());
    return;
  }
  // The callback runs after this method has returned, so it captures testable references and a
  // copy of the index, not this or bare pointers.
  Platform::Ref<InformWindow> window(inform);
  Platform::Ref<MainMenu> menuRef(menu);
  const int index = characterIndex;
  inform->Open(Text::GameStrings::GetString("INFORM_WINDOW_REPLAY"), Text::GameStrings::GetString("REPLAY"),
               [window, menuRef, index] {
                 if (window) window->Close();
                 // Set one below the target so that the step made by NextCharacter lands on it:
                 // for index 2 the record holds 1 before the call.
                 SaveManager::SaveData().currentCharacterID = index - 1;
                 SaveManager::NextCharacter();
                 if (menuRef) menuRef->OnClickButtonPlay(0);
               });
}

}  // namespace Windows
