/*
 * Counts an attempt down to a wall-clock deadline, nextTime, and derives the bar, the label and
 * the time level from what is left. The length is set with SetTime, then SetStartTime fixes the
 * deadline and Show starts the coroutine that reads it.
 */
#include "Minigames/MGTimeController.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Tween/Tweens.h"

namespace Minigames {

namespace {
Platform::LocalTime Now() { return Platform::Engine::Current().WallClock().Now(); }
}  // namespace

REGISTER_TYPE(MGTimeController) {
  type.Field("levelColors", &MGTimeController::levelColors)
      .Field("textTime", &MGTimeController::textTime)
      .Field("indicator", &MGTimeController::indicator);
}

double MGTimeController::SecondsLeft() const {
  const double left = std::chrono::duration<double>(nextTime - Now()).count();
  return std::max(left, 0.0);
}

void MGTimeController::Show() { StartCoroutine(Countdown()); }

void MGTimeController::Hide() {
  StopAllCoroutines();
  ResetTime();
}

// The length is in minutes: 1.5 becomes 90000 ms.
void MGTimeController::SetStartTime() {
  nextTime = Now() + std::chrono::milliseconds(static_cast<long long>(time_ * 60000.0));
  fill_ = 1;
}

// Level -1 lets the next countdown announce level 0 again, because SetLevel ignores a level that
// is not higher.
void MGTimeController::ResetTime() {
  nextTime = Now();
  currentLevel = -1;
  fill_ = 1;
}

void MGTimeController::SetLossTime() { nextTime -= std::chrono::seconds(kPenaltySeconds); }

void MGTimeController::SetLevel(int level) {
  if (currentLevel >= level) return;  // levels only rise
  // The uncapped level is stored, but the callback and the colour get the capped one: with three
  // colours, level 3 is kept as 3 and passed on as 2.
  currentLevel = level;
  if (!levelColors.empty()) level = std::min(level, static_cast<int>(levelColors.size()) - 1);
  if (onSetLevel) onSetLevel(level);
  if (levelColors.empty()) return;
  const Platform::Color colour = levelColors[static_cast<size_t>(level)];
  if (textTime) Platform::Tweens::DOColor(textTime.get(), colour, 1);
  if (indicator) Platform::Tweens::DOColor(indicator.get(), colour, 1);
}

Platform::Routine MGTimeController::Countdown() {
  // The total is fixed when the coroutine starts, so a later penalty shortens only the remainder.
  // With 60 s in total, 15 s played and one penalty leave 30 s, fill 0.5 and level 1.
  const double total = std::chrono::duration<double>(nextTime - Now()).count();
  for (;;) {
    const double remaining = SecondsLeft();
    fill_ = total > 0 ? static_cast<float>(remaining / total) : 0.0f;
    if (indicator) indicator->SetFillAmount(fill_);
    SetLevel(static_cast<int>((1 - fill_) * 3));
    if (textTime) {
      const int whole = static_cast<int>(remaining);
      const int minutes = whole / 60, seconds = whole % 60;
      std::string label = (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":";
      label += (seconds < 10 ? "0" : "") + std::to_string(seconds);
      textTime->SetText(label);
    }
    if (remaining <= 0) {
      if (onTimeIsUp) onTimeIsUp();
      co_return;
    }
    co_await Platform::WaitForEndOfFrame();
  }
}

}  // namespace Minigames
