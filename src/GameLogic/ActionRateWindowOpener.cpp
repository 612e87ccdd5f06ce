#include "GameLogic/ActionRateWindowOpener.h"

#include "Persistence/SaveManager.h"

namespace GameLogic {

// The window field is the base's; this opener names its window by type.
REGISTER_TYPE(ActionRateWindowOpener) { type.Exclude("window"); }

void ActionRateWindowOpener::Execute() {
  if (Persistence::SaveManager::SaveData().isReview) return;
  ActionWindowOpener::Execute();
}

}  // namespace GameLogic
