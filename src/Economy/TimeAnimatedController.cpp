/*
 * Keeps a wait for the next key running whenever the player has none. Update compares the balance
 * with isShow_ each frame: StartTime and Show begin a wait, Hide ends it and clears the stored
 * time. CountdownRoutine works from nextKeyTime on each tick instead of counting down a number, so
 * a change by AddStartTime shows at the next tick. Start picks up a stored wait, and since Show
 * sets isShow_, Update does not begin another over it.
 */
#include "Economy/TimeAnimatedController.h"

#include <cstdio>

#include "Economy/KeyDisplayPanelController.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Presentation/UIManager.h"

namespace Economy {

using namespace std::chrono;

REGISTER_TYPE(TimeAnimatedController) {
  type.Field("delayTimeAfterKey", &TimeAnimatedController::delayTimeAfterKey)
      .Field("slaider", &TimeAnimatedController::slaider)
      .Field("textTime", &TimeAnimatedController::textTime)
      .Field("canvasGroup", &TimeAnimatedController::canvasGroup)
      .Method("Show", &TimeAnimatedController::Show)
      .Method("Hide", &TimeAnimatedController::Hide)
      .Method("StartTime", &TimeAnimatedController::StartTime)
      .Method("AddStartTime", &TimeAnimatedController::AddStartTime)
      .Method("ResetTime", &TimeAnimatedController::ResetTime);
}

Platform::UtcTime TimeAnimatedController::Now() {
  return Platform::UtcClock::Now(Platform::Engine::Current().WallClock());
}

std::string TimeAnimatedController::WriteKeyTime(Platform::UtcTime moment) {
  return Platform::UtcClock::Format(moment);
}

std::optional<Platform::UtcTime> TimeAnimatedController::ReadKeyTime(const std::string& text) {
  auto moment = Platform::UtcClock::Parse(text);
  if (!moment)
    Platform::Log::Warning(
        "Save record SaveData: nextKeyTime: \"{0}\" is not a time in the form 2026-12-22T10:00:00Z; "
        "no key wait is running",
        text);
  return moment;
}

std::string TimeAnimatedController::FormatRemaining(milliseconds remaining) {
  // A negative value would put minus signs into the text.
  if (remaining < milliseconds(0)) remaining = milliseconds(0);
  const auto total = duration_cast<seconds>(remaining).count();
  char buf[32];
  // 3665 seconds give 1:01:05. Hours wrap at a day, so 25 hours read 1:00:00.
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(total / 3600 % 24),
                static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  return buf;
}

int TimeAnimatedController::KeyBalance() {
  // The panel's count takes precedence over the record while a panel exists; GrantKey picks its
  // target in the same order, so the key lands where the balance is read.
  if (auto* keys = Presentation::UIManager::KeyDisplayPanelController()) return keys->GetCashBD();
  return Persistence::SaveManager::SaveData().keyCount;
}

void TimeAnimatedController::GrantKey() {
  if (auto* keys = Presentation::UIManager::KeyDisplayPanelController()) {
    keys->AddCash(1, true);
    return;
  }
  // No counter to show it: the key still goes into the record.
  Platform::Log::Warning("TimeAnimatedController: no key panel; the key goes into the record directly");
  Persistence::SaveManager::SaveData().keyCount += 1;
}

void TimeAnimatedController::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<Platform::CanvasGroup>();
  if (auto* group = canvasGroup.get()) group->SetAlpha(0);
  // Converted through fractional minutes, so 0.5 becomes 30000 ms and 30 becomes 1800000 ms.
  // CountdownRoutine uses it as the longest wait it accepts.
  time_subtract = duration_cast<milliseconds>(duration<double, std::ratio<60>>(delayTimeAfterKey));
}

void TimeAnimatedController::Start() {
  const std::string& stored = Persistence::SaveManager::SaveData().nextKeyTime;
  if (KeyBalance() > 0 || stored.empty()) return;
  auto moment = ReadKeyTime(stored);
  // Unreadable: no wait runs; the next frame starts a new one over the bad text.
  if (!moment) return;
  nextKeyTime = *moment;
  Show();
}

void TimeAnimatedController::OnEnable() {
  // A routine stops with its object; a wait that was shown goes on.
  if (isShow_ && !countdown_.IsRunning()) countdown_ = StartCoroutine(CountdownRoutine());
}

void TimeAnimatedController::Update() {
  const int keys = KeyBalance();
  if (isShow_ && keys > 0)
    Hide();
  else if (!isShow_ && keys <= 0) {
    // isShow_ guards this branch: without it StartTime would run every frame and push the due time
    // ahead for good.
    StartTime();
    Show();
  }
}

void TimeAnimatedController::Fade(float from, float to) {
  auto* group = canvasGroup.get();
  if (!group) return;
  // An earlier fade still running would write the same alpha as the new one.
  fade_.Kill();
  group->SetAlpha(from);
  fade_ = Platform::Tweens::DOFade(group, to, fadeTime);
}

void TimeAnimatedController::Show() {
  isShow_ = true;
  // At most one countdown may run; two would each grant a key.
  StopCoroutine(countdown_);
  countdown_ = StartCoroutine(CountdownRoutine());
  Fade(0, 1);
}

void TimeAnimatedController::Hide() {
  isShow_ = false;
  StopCoroutine(countdown_);
  countdown_ = {};
  ResetTime();
  Fade(1, 0);
}

void TimeAnimatedController::StartTime() {
  nextKeyTime = Now() + time_subtract;
  Persistence::SaveManager::SaveData().nextKeyTime = WriteKeyTime(nextKeyTime);
}

void TimeAnimatedController::AddStartTime(double minuts) {
  // Taking 5 minutes off a wait with 3 left puts the due time in the past, which reads as 0 left,
  // and the key follows. Adding so much that more than a whole wait is left makes CountdownRoutine
  // start the wait afresh.
  nextKeyTime += duration_cast<milliseconds>(duration<double, std::ratio<60>>(minuts));
  Persistence::SaveManager::SaveData().nextKeyTime = WriteKeyTime(nextKeyTime);
}

void TimeAnimatedController::ResetTime() {
  nextKeyTime = Now();
  Persistence::SaveManager::SaveData().nextKeyTime.clear();
}

milliseconds TimeAnimatedController::Remaining() const {
  if (!isShow_) return milliseconds(0);
  return std::max(milliseconds(0), nextKeyTime - Now());
}

Platform::Routine TimeAnimatedController::CountdownRoutine() {
  // The first tick comes a frame after the wait starts, as a device's clock
  // has moved on by then: a 30-minute wait first reads 0:29:59.
  co_await Platform::NextFrame();
  while (true) {
    milliseconds remaining = std::max(milliseconds(0), nextKeyTime - Now());
    // With a 30-minute wait and 10 minutes left, a clock set back by an hour gives 70 minutes,
    // more than any wait can have, so a full one starts from the new time.
    if (remaining > time_subtract) {  // the clock was set back
      StartTime();
      remaining = nextKeyTime - Now();
    }
    const auto minutesPart = duration_cast<minutes>(remaining).count() % 60;
    // The slider fills in whole-minute steps: with 12:40 left of 30 minutes it stands at 1 - 12/30
    // = 0.6.
    if (auto* slider = slaider.get())
      slider->SetValue(static_cast<float>(1.0 - static_cast<double>(minutesPart) / delayTimeAfterKey));
    if (auto* text = textTime.get()) text->SetText(FormatRemaining(remaining));
    co_await Platform::WaitForSecondsRealtime(1);
    // Tests the value from before the pause, so 0:00:00 stays on screen for one tick before the
    // key is granted.
    if (remaining > milliseconds(0)) continue;
    Persistence::SaveManager::SaveData().nextKeyTime.clear();
    // isShow_ stays true when the routine ends; Update calls Hide once it sees a balance above 0.
    GrantKey();
    break;
  }
}

}  // namespace Economy
