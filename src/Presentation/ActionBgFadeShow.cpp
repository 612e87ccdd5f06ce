/*
 * Points the inherited fade step at the backgrounds' fade layer, null when there are no
 * backgrounds, and writes finishAlpha into the save data.
 */
#include "Presentation/ActionBgFadeShow.h"

#include "Persistence/SaveManager.h"
#include "Presentation/BackgroundsManeger.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(ActionBgFadeShow) {}

FadeController* ActionBgFadeShow::Layer() const {
  BackgroundsManeger* backgrounds = UIManager::BackgroundsManeger();
  return backgrounds ? backgrounds->Fade() : nullptr;
}

void ActionBgFadeShow::Record() { Persistence::SaveManager::SaveData().backgroundFadeAlpha = finishAlpha; }

}  // namespace Presentation
