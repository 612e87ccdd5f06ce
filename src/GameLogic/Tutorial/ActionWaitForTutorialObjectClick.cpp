/*
 * Polls the overlays' shared list from a coroutine, so overlays removed by a tap and those
 * destroyed along with their scene both release the story.
 */
#include "GameLogic/Tutorial/ActionWaitForTutorialObjectClick.h"

#include "GameLogic/Tutorial/TutorialClickObject.h"

namespace GameLogic {

REGISTER_TYPE(ActionWaitForTutorialObjectClick) {}

void ActionWaitForTutorialObjectClick::Execute() { StartCoroutine(WaitRoutine()); }

Platform::Routine ActionWaitForTutorialObjectClick::WaitRoutine() {
  StartExecution();
  while (TutorialClickObject::IsTutorialClickObjectPresent()) co_await Platform::NextFrame();
  CompleteExecution();
}

}  // namespace GameLogic
