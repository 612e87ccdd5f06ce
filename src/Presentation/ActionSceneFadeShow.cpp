/*
 * Points the inherited Execute at the fade held by FadeManager instead of UIManager's.
 */
#include "Presentation/ActionSceneFadeShow.h"

#include "Presentation/FadeManager.h"

namespace Presentation {

REGISTER_TYPE(ActionSceneFadeShow) {}

FadeController* ActionSceneFadeShow::Layer() const { return FadeManager::FadeController(); }

}  // namespace Presentation
