/*
 * Turns one spin of a wheel into a stored story value and leaves the scene. Button presses start
 * and then stop the RouletteRotator, which coasts on and later reports its resting angle through
 * OnStopRouletteRotator. That handler maps the angle to a sector and the sector to a branch, saves
 * and captions it, and schedules the exit. A result_ of 0 or more marks the spin as decided and
 * blocks further presses and reports.
 */
#include "Minigames/RouletteOutcome.h"

#include <cmath>

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "SceneFlow/SceneLoader.h"
#include "Text/GameStrings.h"

namespace Minigames {

REGISTER_TYPE(RouletteOutcome) {
  type.Field("rotator", &RouletteOutcome::rotator)
      .Field("buttonLabel", &RouletteOutcome::buttonLabel)
      .Field("spinKey", &RouletteOutcome::spinKey)
      .Field("stopKey", &RouletteOutcome::stopKey)
      .Field("sectors", &RouletteOutcome::sectors)
      .Field("branches", &RouletteOutcome::branches)
      .Field("triggerID", &RouletteOutcome::triggerID)
      .Field("resultLabel", &RouletteOutcome::resultLabel)
      .Field("resultKeyPrefix", &RouletteOutcome::resultKeyPrefix)
      .Field("exitDelay", &RouletteOutcome::exitDelay)
      .Field("fade", &RouletteOutcome::fade)
      .Method("OnSpinButton", &RouletteOutcome::OnSpinButton)
      .Method("OnStopRouletteRotator", &RouletteOutcome::OnStopRouletteRotator)
      .Method("OnExitScene", &RouletteOutcome::OnExitScene);
}

void RouletteOutcome::Start() {
  if (Platform::Text* label = buttonLabel.get()) label->SetText(Text::GameStrings::GetString(spinKey));
  if (Platform::Text* label = resultLabel.get()) label->SetText("");
  if (Presentation::FadeController* f = fade.get()) f->FadeHide(fadeTime);
}

void RouletteOutcome::OnSpinButton() {
  RouletteRotator* wheel = rotator.get();
  // Presses are ignored without a wheel, after a result, and while the wheel is coasting to rest.
  if (!wheel || result_ >= 0 || wheel->isFinisProccesing) return;
  if (!wheel->isProccesing) {
    wheel->StartRotator();
    if (Platform::Text* label = buttonLabel.get()) label->SetText(Text::GameStrings::GetString(stopKey));
    return;
  }
  wheel->StopRotator();
  if (Platform::Text* label = buttonLabel.get()) label->SetText("");
}

// With 8 sectors each is 45 degrees wide. A wheel at angle 50 gives under = 310, clockwise = 360 -
// 310 + 22.5 = 72.5, and 72.5 / 45 truncates to sector 1.
int RouletteOutcome::SectorAt(float angle, int sectors) {
  if (sectors <= 0) return 0;
  // The wheel turned by `angle` (counter-clockwise positive) brings the
  // point of the wheel at -angle under the pointer.
  float under = std::fmod(-angle, 360.0f);
  if (under < 0) under += 360.0f;
  const float size = 360.0f / static_cast<float>(sectors);
  // Sector k spans [-size/2, size/2) around k * size, counted clockwise.
  float clockwise = std::fmod(360.0f - under + size / 2, 360.0f);
  // The remainder keeps the index in range should rounding push the quotient up to the sector
  // count.
  return static_cast<int>(clockwise / size) % sectors;
}

void RouletteOutcome::OnStopRouletteRotator(float angle) {
  if (result_ >= 0) return;
  const int sector = SectorAt(angle, sectors);
  // With 8 sectors and 3 branches, values 0 and 1 get three sectors each and 2 gets two; a count
  // that divides evenly gives equal shares.
  result_ = branches > 0 ? sector % branches : 0;
  if (!triggerID.empty()) {
    // Set, not appended: a second visit (the player replays the chapter)
    // must decide by this spin, and splitters read the first entry.
    auto& flags = Persistence::SaveManager::SaveData().triggerDataList;
    bool found = false;
    for (auto& flag : flags)
      if (flag.triggerID == triggerID) {
        flag.value = std::to_string(result_);
        found = true;
      }
    if (!found) flags.emplace_back(triggerID, std::to_string(result_));
  }
  if (Platform::Text* label = resultLabel.get())
    label->SetText(Text::GameStrings::GetString(resultKeyPrefix + std::to_string(result_)));
  // The delay leaves the caption on screen before the fade starts.
  Invoke("OnExitScene", exitDelay);
}

void RouletteOutcome::OnExitScene() {
  // Keeps a repeated call from starting a second fade or load.
  if (exiting_) return;
  exiting_ = true;
  if (Presentation::FadeController* f = fade.get())
    f->FadeShow(fadeTime, [] { SceneFlow::SceneLoader::Load(); });
  else
    SceneFlow::SceneLoader::Load();
}

}  // namespace Minigames
