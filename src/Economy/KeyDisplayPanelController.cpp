/*
 * Points the base counter's balance hooks at keyCount in the save record and makes its analytics
 * hook do nothing, so keys reuse the coin counter's logic.
 */
#include "Economy/KeyDisplayPanelController.h"

#include "Persistence/SaveManager.h"

namespace Economy {

REGISTER_TYPE(KeyDisplayPanelController) {
  type.Field("timeAnimatedController", &KeyDisplayPanelController::timeAnimatedController);
}

int KeyDisplayPanelController::GetCashBD() { return Persistence::SaveManager::SaveData().keyCount; }

void KeyDisplayPanelController::AddCashBD(int value) { Persistence::SaveManager::SaveData().keyCount += value; }

void KeyDisplayPanelController::SendAnalyticsLog(float) {}

}  // namespace Economy
