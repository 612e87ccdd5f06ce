/*
 * Completes at once, then waits out the delay in the same coroutine and starts the slide.
 */
#include "Presentation/ActionMoveBackground.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/BackgroundsManeger.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(ActionMoveBackground) {
  type.Field("x", &ActionMoveBackground::x)
      .Field("time", &ActionMoveBackground::time)
      .Field("delay", &ActionMoveBackground::delay);
}

void ActionMoveBackground::Execute() { StartCoroutine(MoveRoutine()); }

Platform::Routine ActionMoveBackground::MoveRoutine() {
  StartExecution();
  // Comes before the wait, so with a delay of 2 the story may be 2 s further on when
  // MoveBackground is called. With a delay of zero there is no wait.
  CompleteExecution();
  if (delay > 0) co_await Platform::WaitForSeconds(delay);
  if (BackgroundsManeger* backgrounds = UIManager::BackgroundsManeger())
    backgrounds->MoveBackground(x, time);
  else
    Platform::Log::Error("ActionMoveBackground on {0}: there is no background switcher to move", gameObject()->Path());
}

}  // namespace Presentation
