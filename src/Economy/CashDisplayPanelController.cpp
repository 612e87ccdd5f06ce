/*
 * Changes the coin balance in the save record and keeps the counter label in step with it. AddCash
 * cuts the change to what the record can hold, writes it, then has the label count to the new
 * balance at once, a frame later, or when the panel is next enabled. The record is the only source
 * of the amount: each display step reads it afresh. ShowFly is separate: it plays the flying-coin
 * effect and leaves the balance alone.
 */
#include "Economy/CashDisplayPanelController.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Audio/SFXPlayer.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"

namespace Economy {

REGISTER_TYPE(CashDisplayPanelController) {
  type.Field("flyPrefab", &CashDisplayPanelController::flyPrefab)
      .Field("textCounterDisplay", &CashDisplayPanelController::textCounterDisplay)
      .Field("startPositionFlyObject", &CashDisplayPanelController::startPositionFlyObject)
      .Method("AddCash", static_cast<void (CashDisplayPanelController::*)(float)>(&CashDisplayPanelController::AddCash))
      .Method("SetCash", &CashDisplayPanelController::SetCash)
      .Method("ShowFly", &CashDisplayPanelController::ShowFly);
}

// A negative value spends. With isBlockEffect the count does not start in this call but is left to
// ShowRoutine.
void CashDisplayPanelController::AddCash(int value, bool isBlockEffect) {
  Platform::Log::Info("CashDisplayPanelController::AddCash() value: {0}", value);
  // 64 bits keep the sums below from overflowing before they are compared.
  const int64_t balance = GetCashBD();
  // Spending 50 from a balance of 30 becomes -30 and leaves 0; the caller is not told of the cut.
  if (value + balance < 0) value = static_cast<int>(-balance);
  // The record holds 32 bits; a gain past the top is cut there, like a loss at 0.
  if (value + balance > std::numeric_limits<int32_t>::max())
    value = static_cast<int>(std::numeric_limits<int32_t>::max() - balance);
  AddCashBD(value);
  if (!isBlockEffect) {
    if (TextCounterDisplay* counter = textCounterDisplay.get()) counter->DisplayDigitalValue(GetCashBD());
  } else if (gameObject()->activeInHierarchy()) {
    StartCoroutine(ShowRoutine());
  } else {
    // Only a mark that a count is due: OnEnable tests it against 0, and the amount shown comes
    // from the record.
    _value = value;
  }
  // Receives the amount after the cuts, not the one asked for.
  SendAnalyticsLog(static_cast<float>(value));
}

void CashDisplayPanelController::AddCash(float value, bool isBlockEffect) {
  // Floor rounds towards minus infinity: 2.7 adds 2, while -2.5 takes 3.
  AddCash(static_cast<int>(std::floor(value)), isBlockEffect);
}

void CashDisplayPanelController::AddCash(float value) { AddCash(value, false); }

int CashDisplayPanelController::GetCashBD() { return Persistence::SaveManager::SaveData().cointCount; }

// Adds without any bounds of its own; AddCash has to cut the value first.
void CashDisplayPanelController::AddCashBD(int value) { Persistence::SaveManager::SaveData().cointCount += value; }

void CashDisplayPanelController::SendAnalyticsLog(float) {}

// Writes the balance directly, without the counting that DisplayDigitalValue is used for.
void CashDisplayPanelController::SetCash() {
  if (TextCounterDisplay* counter = textCounterDisplay.get()) counter->SetTextValue(GetCashBD());
}

void CashDisplayPanelController::Start() {
  // A counter assigned in the scene is kept; the lookup is only the fallback.
  if (!textCounterDisplay) textCounterDisplay = GetComponent<TextCounterDisplay>();
  if (!textCounterDisplay)
    Platform::Log::Error("{0} on {1} has no TextCounterDisplay on its object; the balance is not shown",
                         GetType().Name(), gameObject()->Path());
  SetCash();
}

void CashDisplayPanelController::OnEnable() {
  if (_value != 0) {
    StartCoroutine(ShowRoutine());
    _value = 0;
  }
  // A counter not assigned in the scene is still unknown before Start has run; Start then writes
  // the balance itself.
  if (textCounterDisplay) SetCash();
}

Platform::Routine CashDisplayPanelController::ShowRoutine() {
  // The balance is read after the wait, so further changes made in the same frame are included in
  // the count.
  co_await Platform::NextFrame();
  if (TextCounterDisplay* counter = textCounterDisplay.get()) counter->DisplayDigitalValue(GetCashBD());
}

// The sound comes before the checks, so it plays even when no copy can be shown.
void CashDisplayPanelController::ShowFly(Platform::Transform* target) {
  Audio::SFXPlayer::Play(flySFX, 1);
  if (!flyPrefab) {
    Platform::Log::Error("{0} on {1}: field \"flyPrefab\" names no template; no fly is shown", GetType().Name(),
                         gameObject()->Path());
    return;
  }
  if (!target) {
    Platform::Log::Warning("{0} on {1}: ShowFly without a target; no fly is shown", GetType().Name(),
                           gameObject()->Path());
    return;
  }
  // Created under this panel so that the flight begins from here; it moves to the canvas below.
  Platform::GameObject* copy = Platform::Instantiate(*flyPrefab.get(), transform());
  if (!copy) return;
  Platform::Image* image = copy->GetComponentInChildren<Platform::Image>(true);
  if (image) image->SetAlpha(1);
  // Above every sibling panel: the copy flies in the canvas, not in the panel.
  if (Platform::Canvas* canvas = gameObject()->GetComponentInParent<Platform::Canvas>())
    copy->transform()->SetParent(canvas->transform(), true);

  Platform::Ref<Platform::GameObject> flying(copy);
  // The target's position is read once, so the copy does not follow a target that moves during the
  // flight.
  Platform::Sequence sequence = Platform::Tweens::NewSequence().Append(
      Platform::Tweens::DOJump(copy->transform(), target->position(), flyJumpPower, 1, flyDuration));
  // Insert places the fade at a time counted from the start of the sequence, so it can run during
  // the jump instead of after it. A copy without an image just jumps.
  if (image) sequence.Insert(flyFadeAt, Platform::Tweens::DOFade(image, 0, flyFadeDuration));
  // The copy may already be gone when the callback runs, hence the check through the Ref before
  // destroying it.
  sequence.AppendInterval(flyHoldAfter).AppendCallback([flying] {
    if (flying) Platform::Destroy(flying.get());
  });
}

}  // namespace Economy
