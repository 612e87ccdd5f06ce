/*
 * Turns trigger enter and exit events into filled and cleared win marks, with count as the shared
 * index.
 */
#include "Minigames/ColliderCollisionCounter.h"

namespace Minigames {

REGISTER_TYPE(ColliderCollisionCounter) {
  type.Field("winsIndicatorController", &ColliderCollisionCounter::winsIndicatorController)
      .Field("count", &ColliderCollisionCounter::count)
      .Method("OnTriggerEnter2D", &ColliderCollisionCounter::OnTriggerEnter2D)
      .Method("OnTriggerExit2D", &ColliderCollisionCounter::OnTriggerExit2D);
}

void ColliderCollisionCounter::OnTriggerEnter2D(Platform::Collider2D*) {
  ++count;
  if (WinsIndicator* marks = winsIndicatorController.get()) marks->SetWin(count, true);
}

// Reverse order of entering: the mark at count is cleared before count drops. From -1, one enter
// fills mark 0 and its exit clears mark 0.
void ColliderCollisionCounter::OnTriggerExit2D(Platform::Collider2D*) {
  if (WinsIndicator* marks = winsIndicatorController.get()) marks->SetWin(count, false);
  --count;
}

}  // namespace Minigames
