#pragma once
// A character window that changes speakers in place: the previous speaker's
// figure steps back to `characterAnchorBack` while the "NextChar" animation
// brings the new one in, and the animation's last event
// (ReAttachCharacterController) returns it to the pool.
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Presentation/CharacterDialogWindowController.h"

namespace Presentation {

class DoubleCharacterDialogWindowController : public CharacterDialogWindowController {
  PLATFORM_OBJECT(DoubleCharacterDialogWindowController, CharacterDialogWindowController)

 public:
  Platform::Ref<Platform::Transform> characterAnchorBack;

  // The same speaker: as a plain Next. Another one: the current figure
  // moves back, "NextChar" plays, the pending figure takes the front.
  void Next(const std::string& line) override;
  // Animation event at the end of "NextChar": the figure waiting at the
  // back returns to the pool, and the block of NextChar goes.
  void ReAttachCharacterController();

 protected:
  void EndOfNextChar() override { ReAttachCharacterController(); }
};

}  // namespace Presentation
