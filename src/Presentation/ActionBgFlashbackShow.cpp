/*
 * Points the inherited fade step at the backgrounds' flashback layer, null without backgrounds,
 * and saves finishAlpha in a field apart from the background fade's.
 */
#include "Presentation/ActionBgFlashbackShow.h"

#include "Persistence/SaveManager.h"
#include "Presentation/BackgroundsManeger.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(ActionBgFlashbackShow) {}

FadeController* ActionBgFlashbackShow::Layer() const {
  BackgroundsManeger* backgrounds = UIManager::BackgroundsManeger();
  return backgrounds ? backgrounds->Flashback() : nullptr;
}

void ActionBgFlashbackShow::Record() { Persistence::SaveManager::SaveData().flashgroundFadeAlpha = finishAlpha; }

}  // namespace Presentation
