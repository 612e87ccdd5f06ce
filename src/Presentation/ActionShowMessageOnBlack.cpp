/*
 * Starts, lets one frame pass and completes; the routine reads neither field.
 */
#include "Presentation/ActionShowMessageOnBlack.h"

#include "Text/GameStrings.h"

namespace Presentation {

REGISTER_TYPE(ActionShowMessageOnBlack) {
  type.Field("message", &ActionShowMessageOnBlack::message)
      .Field("closeMessage", &ActionShowMessageOnBlack::closeMessage);
}

std::string ActionShowMessageOnBlack::Message() const { return Text::GameStrings::GetString(message); }

void ActionShowMessageOnBlack::Execute() { StartCoroutine(WaitRoutine()); }

Platform::Routine ActionShowMessageOnBlack::WaitRoutine() {
  StartExecution();
  // Keeps completion out of the Execute call, so the story moves on no earlier than the next
  // frame.
  co_await Platform::NextFrame();
  CompleteExecution();
}

}  // namespace Presentation
