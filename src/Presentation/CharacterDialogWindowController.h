#pragma once
// A dialog window for a speaking character: the speaker's figure stands in
// the window at `characterAnchor`, the name label shows the speaker's
// localised name and the frame `windows` is tinted with the colour of the
// speaker's emotion.
//
// A line names its speaker first (SetCharacter(ID, mode): the figure is
// looked up in the pool, gets the emotion and waits as the pending figure);
// Open and Next then place the pending figure in the window. A speaker ID
// with no figure still shows the line, with the name but without a figure.
#include <string>

#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Presentation/CharacterEmotionsController.h"
#include "Presentation/DialogWindowController.h"

namespace Presentation {

class CharacterDialogWindowController : public DialogWindowController {
  PLATFORM_OBJECT(CharacterDialogWindowController, DialogWindowController)

 public:
  using Mode = CharacterEmotionsController::EmotionsMode;
  static constexpr float frameColorTime = 0.5f;
  static constexpr const char* nameKeySuffix = "_NAME";

  Platform::Ref<Platform::Text> characterName;
  Platform::Ref<Platform::Transform> characterAnchor;
  // The frame, tinted with the emotion colour.
  Platform::Ref<Platform::Image> windows;
  Platform::Ref<CharacterEmotionsController> currentCharacterController;
  Platform::Ref<CharacterEmotionsController> tmpCharacterController;

  std::string CharacterName() const;
  void SetCharacterName(const std::string& value);

  // The speaker of the next line: its figure from the pool becomes the
  // pending one and takes `mode` at once. An empty ID is a line without a
  // speaker (no figure, no name).
  void SetCharacter(const std::string& characterID, Mode mode);
  // Places `controller` (may be null) in the window: a different figure
  // standing here goes back to the pool; names the speaker and tints the
  // frame. Figures keep their local placement when they change parent.
  virtual void SetCharacter(CharacterEmotionsController* controller);

  void Open(const std::string& line, float delay) override;
  void Next(const std::string& line) override;

  // The speaker and emotion of the line in the window (also without a
  // figure); empty before the first line.
  const std::string& SpeakerID() const { return speakerID_; }
  Mode SpeakerMode() const { return speakerMode_; }

 protected:
  // Parents `figure` under `parent`, keeping its local placement.
  static void Attach(CharacterEmotionsController* figure, Platform::Transform* parent);

 private:
  std::string pendingID_;
  Mode pendingMode_ = Mode::Neutral;
  std::string speakerID_;
  Mode speakerMode_ = Mode::Neutral;
  Platform::TweenHandle frameTween_;
};

}  // namespace Presentation
