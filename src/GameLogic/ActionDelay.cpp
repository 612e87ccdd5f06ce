#include "GameLogic/ActionDelay.h"

#include "Platform/Time/Time.h"

namespace GameLogic {

REGISTER_TYPE(ActionDelay) { type.Field("delay", &ActionDelay::delay); }

void ActionDelay::Execute() { StartCoroutine(DelayRoutine()); }

Platform::Routine ActionDelay::DelayRoutine() {
  StartExecution();
  // Summed in double so that sixty frames of 1/60 s make one second.
  double remaining = GetDelay();
  while (remaining > 0) {
    co_await Platform::NextFrame();
    remaining -= Platform::Time::deltaTime();
  }
  CompleteExecution();
}

}  // namespace GameLogic
