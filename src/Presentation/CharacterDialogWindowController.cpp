/*
 * Changes the speaker in two phases. SetCharacter with an ID stores the ID, mode and figure as
 * pending and leaves the label and frame alone. Open and Next run the base window first and then
 * pass the pending figure to the other SetCharacter, which moves figures, names the speaker and
 * tints the frame. The ID call must therefore come before its line; without a new one the previous
 * pending speaker is used again.
 */
#include "Presentation/CharacterDialogWindowController.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Presentation {

REGISTER_TYPE(CharacterDialogWindowController) {
  type.Field("characterName", &CharacterDialogWindowController::characterName)
      .Field("characterAnchor", &CharacterDialogWindowController::characterAnchor)
      .Field("windows", &CharacterDialogWindowController::windows)
      .Field("currentCharacterController", &CharacterDialogWindowController::currentCharacterController)
      .Field("tmpCharacterController", &CharacterDialogWindowController::tmpCharacterController);
}

std::string CharacterDialogWindowController::CharacterName() const {
  return characterName ? characterName->text() : std::string();
}

void CharacterDialogWindowController::SetCharacterName(const std::string& value) {
  if (characterName) characterName->SetText(value);
}

void CharacterDialogWindowController::Attach(CharacterEmotionsController* figure, Platform::Transform* parent) {
  if (figure && parent) figure->transform()->SetParent(parent, false);
}

void CharacterDialogWindowController::SetCharacter(const std::string& characterID, Mode mode) {
  pendingID_ = characterID;
  pendingMode_ = mode;
  CharacterEmotionsController* figure = nullptr;
  if (!characterID.empty()) {
    figure = UIManager::GetCharacter(characterID);
    if (!figure)
      Platform::Log::Error("Dialog window {0}: no figure for character {1}; the line is shown without one",
                           gameObject()->Path(), characterID);
  }
  // Assigned even when null, so a failed lookup or an empty ID does not leave the previous line's
  // figure pending.
  tmpCharacterController = figure;
  // The mode goes to the figure now because the placing step reads it back from the figure and
  // uses pendingMode_ only when there is none.
  if (figure) figure->SetCharacterEmotionsMode(mode);
}

void CharacterDialogWindowController::SetCharacter(CharacterEmotionsController* controller) {
  CharacterEmotionsController* current = currentCharacterController.get();
  // The parent check matters because another owner may have taken the figure since; one no longer
  // under this anchor must not be pulled out of its new place.
  if (current && current != controller && characterAnchor && current->transform()->parent() == characterAnchor.get())
    Attach(current, UIManager::PoolCharactersAnchor());  // stays put without a pool
  currentCharacterController = controller;
  Attach(controller, characterAnchor.get());

  // A figure knows its own ID and mode; a missing one leaves the line's.
  speakerID_ = controller ? controller->CharacterID() : pendingID_;
  speakerMode_ = controller ? controller->CharacterEmotionsMode() : pendingMode_;
  // An ID of "guard" looks up the string "guard_NAME"; an empty ID clears the label.
  SetCharacterName(speakerID_.empty() ? std::string() : Text::GameStrings::GetString(speakerID_ + nameKeySuffix));

  DialogsManeger* manager = UIManager::DialogsManeger();
  // Figure and name are already in place by now, so a missing frame or manager costs only the
  // tint.
  if (!windows || !manager) return;
  // Lines can follow each other faster than the 0.5 s tint, and two tweens must not drive the same
  // colour.
  frameTween_.Kill();
  frameTween_ = Platform::Tweens::DOColor(windows.get(), manager->GetEmotionsColor(static_cast<int>(speakerMode_)),
                                          frameColorTime);
}

void CharacterDialogWindowController::Open(const std::string& line, float delay) {
  DialogWindowController::Open(line, delay);
  // Passing a pointer picks the virtual overload, so a derived window can change how the figure is
  // placed without overriding Open or Next.
  SetCharacter(tmpCharacterController.get());
}

void CharacterDialogWindowController::Next(const std::string& line) {
  DialogWindowController::Next(line);
  SetCharacter(tmpCharacterController.get());
}

}  // namespace Presentation
