/*
 * Animates a change of speaker within one window. Next hands a line by the same speaker to the
 * base class; for a new speaker it moves the outgoing figure to the back anchor, starts the change
 * and then sets the incoming figure. ReAttachCharacterController afterwards returns the outgoing
 * figure to the shared pool and removes an input block.
 */
#include "Presentation/DoubleCharacterDialogWindowController.h"

#include "Platform/Core/GameObject.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(DoubleCharacterDialogWindowController) {
  type.Field("characterAnchorBack", &DoubleCharacterDialogWindowController::characterAnchorBack)
      .Method("ReAttachCharacterController", &DoubleCharacterDialogWindowController::ReAttachCharacterController);
}

void DoubleCharacterDialogWindowController::Next(const std::string& line) {
  CharacterEmotionsController* current = currentCharacterController.get();
  CharacterEmotionsController* pending = tmpCharacterController.get();
  // A window still waiting to open shows its newest speaker when it opens;
  // there is no change to animate.
  if (current == pending || !gameObject()->activeInHierarchy()) {
    CharacterDialogWindowController::Next(line);
    return;
  }
  Attach(current, characterAnchorBack.get());
  NextChar(line);
  SetCharacter(pending);
}

void DoubleCharacterDialogWindowController::ReAttachCharacterController() {
  Platform::Transform* pool = UIManager::PoolCharactersAnchor();
  // Without a pool or a figure on the back anchor the move is skipped, but the block is still
  // removed below, or input would stay blocked.
  if (pool && characterAnchorBack && characterAnchorBack->childCount() > 0)
    characterAnchorBack->GetChild(0)->SetParent(pool, false);
  RemoveBlocker();
}

}  // namespace Presentation
