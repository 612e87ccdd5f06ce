/*
 * Switches between child objects by name, holding one of them as the current background and
 * writing each newly requested name to the save record. Awake replays the record through
 * SetBackground and then sets the alpha of the two layers. MoveBackground acts on whichever child
 * is current and keeps a single tween handle, so a new slide replaces the one before.
 */
#include "Presentation/BackgroundsManeger.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"

namespace Presentation {

REGISTER_TYPE(BackgroundsManeger) {
  type.Field("fade", &BackgroundsManeger::fade)
      .Field("flashback", &BackgroundsManeger::flashback)
      .Field("currentBackground", &BackgroundsManeger::currentBackground)
      .Method("SetBackground", &BackgroundsManeger::SetBackground);
}

void BackgroundsManeger::Awake() {
  const Persistence::SaveData& record = Persistence::SaveManager::SaveData();
  // When the saved name equals that of the authored background, this returns early and leaves the
  // object's active state as the scene has it.
  SetBackground(record.currentBackground);
  if (fade)
    fade->SetFade(record.backgroundFadeAlpha);
  else
    Platform::Log::Error("BackgroundsManeger on {0}: the background fade layer (fade) is not set",
                         gameObject()->Path());
  if (flashback)
    flashback->SetFade(record.flashgroundFadeAlpha);
  else
    Platform::Log::Error("BackgroundsManeger on {0}: the flashback layer (flashback) is not set", gameObject()->Path());
}

std::string BackgroundsManeger::CurrentBackgroundID() const {
  return currentBackground ? currentBackground->gameObject()->name() : std::string();
}

void BackgroundsManeger::SetBackground(const std::string& name) {
  // With no current background even a repeated name is looked up again, so a failed request can be
  // retried.
  if (currentBackground && currentBackground->gameObject()->name() == name) return;
  Persistence::SaveManager::SaveData().currentBackground = name;
  if (currentBackground) currentBackground->gameObject()->SetActive(false);
  currentBackground = GetBackground(name);
  if (!currentBackground) {
    Platform::Log::Error("Background {0} not found: {1} has no child of that name", name, gameObject()->Path());
    return;
  }
  currentBackground->gameObject()->SetActive(true);
}

Platform::TweenHandle BackgroundsManeger::MoveBackground(float x, float time) {
  if (!currentBackground) {
    Platform::Log::Warning("BackgroundsManeger on {0}: no background is shown, so none moves", gameObject()->Path());
    return {};
  }
  // Two tweens on the same x would pull against each other, so the earlier one has to end first.
  moveTween_.Kill();
  moveTween_ = Platform::Tweens::DOLocalMoveX(currentBackground.get(), x, time);
  return moveTween_;
}

Platform::Transform* BackgroundsManeger::GetBackground(const std::string& name) const {
  const Platform::GameObject* fadeObject = fade ? fade->gameObject() : nullptr;
  const Platform::GameObject* flashbackObject = flashback ? flashback->gameObject() : nullptr;
  for (const auto& child : gameObject()->Children()) {
    // The layers are skipped by object identity, not by name, so a layer that shares a
    // background's name is not picked.
    if (child.get() == fadeObject || child.get() == flashbackObject) continue;
    if (child->name() == name) return child->transform();
  }
  return nullptr;
}

}  // namespace Presentation
