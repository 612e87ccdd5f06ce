/*
 * Gives static access to the manager's fade; the result is also null while the fadeController
 * field is unset.
 */
#include "Presentation/FadeManager.h"

#include "Platform/Core/GameObject.h"

namespace Presentation {

REGISTER_TYPE(FadeManager) { type.Field("fadeController", &FadeManager::fadeController); }

Presentation::FadeController* FadeManager::FadeController() {
  FadeManager* manager = Instance();
  return manager ? manager->fadeController.get() : nullptr;
}

}  // namespace Presentation
