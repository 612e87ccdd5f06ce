/*
 * Rewinds the chapter manager to index 0, if there is one, before SaveManager switches character;
 * everything happens within Execute.
 */
#include "GameLogic/ActionCharacterCompleter.h"

#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"

namespace GameLogic {

REGISTER_TYPE(ActionCharacterCompleter) {}

void ActionCharacterCompleter::Execute() {
  StartExecution();
  if (ChapterManager* manager = ChapterManager::Instance()) {
    manager->currentChapterIndex = 0;
    manager->Reset();
  }
  Persistence::SaveManager::NextCharacter();
  CompleteExecution();
}

}  // namespace GameLogic
