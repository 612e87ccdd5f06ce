/*
 * Animates a number label with a single routine. DisplayDigitalValue sets the target and starts
 * Counting, which moves level_ towards it frame by frame and redraws; SetTextValue sets level and
 * target together. The public float fields mirror the private doubles, which decide what is shown.
 */
#include "Economy/TextCounterDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Audio/SFXPlayer.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Time/Time.h"

namespace Economy {

REGISTER_TYPE(TextCounterDisplay) {
  type.Field("textCounter", &TextCounterDisplay::textCounter)
      .Field("delay", &TextCounterDisplay::delay)
      .Field("fillSpeed", &TextCounterDisplay::fillSpeed)
      .Field("currentLevel", &TextCounterDisplay::currentLevel)
      .Field("requeredLevel", &TextCounterDisplay::requeredLevel)
      .Method("DisplayDigitalValue", &TextCounterDisplay::DisplayDigitalValue)
      .Method("SetTextValue", &TextCounterDisplay::SetTextValue);
}

void TextCounterDisplay::Awake() {
  if (!textCounter) textCounter = GetComponent<Platform::Text>();
  // Takes the starting level from the loaded field; otherwise the first count would begin at 0.
  level_ = currentLevel;
}

void TextCounterDisplay::DisplayDigitalValue(int counter) {
  // Two routines would both move level_, so the old one ends first. level_ itself is left alone,
  // which lets the new count go on from there.
  if (playCoroutine) StopCoroutine(playCoroutine);
  playCoroutine = {};
  target_ = counter;
  requeredLevel = static_cast<float>(counter);
  if (!gameObject()->activeInHierarchy()) {
    SetTextValue(counter);
    return;
  }
  playCoroutine = StartCoroutine(Counting());
}

void TextCounterDisplay::SetTextValue(int counter) {
  target_ = counter;
  level_ = counter;
  currentLevel = requeredLevel = static_cast<float>(counter);
  Redraw();
}

// The level runs in double and the target is whole, so large balances show
// exactly and a count of one second takes exactly one second of frames.
Platform::Routine TextCounterDisplay::Counting() {
  if (target_ > level_) co_await Platform::WaitForSeconds(delay);
  // Fixed for the whole count: a change of 50 runs at 50 a second and takes one second, a change
  // of 5 runs at 20 and takes a quarter.
  const double speed = std::max(std::fabs(target_ - level_), static_cast<double>(minFillSpeed));
  fillSpeed = static_cast<float>(speed);
  while (level_ != target_) {
    const double step = Platform::Time::deltaTime() * speed;
    if (step <= 0) {
      // Stopped game time: nothing moves, and nothing ticks.
      co_await Platform::NextFrame();
      continue;
    }
    // The last step lands exactly on the target, which the loop's equality test needs in order to
    // end.
    const double remaining = target_ - level_;
    if (std::fabs(remaining) <= step + speed * 1e-6)
      level_ = target_;
    else
      level_ += remaining > 0 ? step : -step;
    currentLevel = static_cast<float>(level_);
    Redraw();
    Audio::SFXPlayer::Play(counterSFX, 1);
    co_await Platform::NextFrame();
  }
  playCoroutine = {};
}

// Fractions are floored, so a count down from 10 shows 9 on its first step, while a count up shows
// 11 only once it is reached.
void TextCounterDisplay::Redraw() {
  if (Platform::Text* label = textCounter.get())
    label->SetText(std::to_string(static_cast<long long>(std::floor(level_))));
}

}  // namespace Economy
