/*
 * Calls SaveGame within the pause callback itself, as no later frame may come.
 */
#include "Persistence/ApplicationPauseSaver.h"

#include "Persistence/SaveManager.h"

namespace Persistence {

REGISTER_TYPE(ApplicationPauseSaver) {}

void ApplicationPauseSaver::OnApplicationPause(bool paused) {
  if (paused) SaveManager::SaveGame();
}

}  // namespace Persistence
