#pragma once
// A line of the playable character: shown in the main-character window with
// the character's figure in `emotionsMode`, completed on the tap on that
// window. The other characters' steps and the choice derive from it.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Core/Subscription.h"
#include "Presentation/CharacterEmotionsController.h"

namespace Presentation {

class CharacterDialogWindowController;
class DialogsManeger;

class ActionMainCharacterDialog : public GameLogic::Action {
  PLATFORM_OBJECT(ActionMainCharacterDialog, GameLogic::Action)

 public:
  using Mode = CharacterEmotionsController::EmotionsMode;

  Mode emotionsMode = Mode::Neutral;
  // The string key of the line.
  std::string textID;

  Mode EmotionsMode() const { return emotionsMode; }
  void SetEmotionsMode(Mode mode) { emotionsMode = mode; }
  void SetID(const std::string& id) { textID = id; }
  const std::string& GetID() const { return textID; }
  // The localised line.
  std::string Message() const;

  void Execute() override;
  bool IsDialogStep() const override { return true; }

 protected:
  // The window of this kind of line, and who speaks it.
  virtual CharacterDialogWindowController* DialogWindow(DialogsManeger& manager) const;
  virtual std::string SpeakerID() const;
  // Puts the line on screen; null (reported) when there is nowhere to.
  CharacterDialogWindowController* ShowLine();

 private:
  void OnTap();
  // The handler on the window's tap; the first tap takes it off.
  Platform::Subscription tap_;
};

}  // namespace Presentation
