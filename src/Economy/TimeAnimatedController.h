#pragma once
// The key timer beside the key counter. While the key balance is 0 or less
// it counts down delayTimeAfterKey minutes against the wall clock and then
// grants one key through the key panel. The due time is kept in the record
// (nextKeyTime, ISO 8601 in UTC to the second), so a wait survives a
// restart and time that passed while the game was closed counts; a wait
// that ran out meanwhile grants one key, not one per wait. A clock set
// back (the wait left is longer than a whole wait) starts the wait again.
#include <chrono>
#include <optional>
#include <string>

#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace Economy {

class TimeAnimatedController : public Platform::SingletonMono<TimeAnimatedController> {
  PLATFORM_OBJECT(TimeAnimatedController, Platform::SingletonMono<TimeAnimatedController>)

 public:
  static constexpr float fadeTime = 0.5f;

  double delayTimeAfterKey = 30;  // minutes
  Platform::Ref<Platform::Slider> slaider;
  Platform::Ref<Platform::Text> textTime;
  Platform::Ref<Platform::CanvasGroup> canvasGroup;
  Platform::UtcTime nextKeyTime{};
  std::chrono::milliseconds time_subtract{0};

  bool IsShow() const { return isShow_; }
  void Show();
  void Hide();
  // A new wait from now, written into the record.
  void StartTime();
  // Moves the due time (negative minutes shorten the wait), written into the record.
  void AddStartTime(double minuts);
  // No wait: the record's nextKeyTime is cleared.
  void ResetTime();
  // What is left of the running wait (0 when none runs or it is over).
  std::chrono::milliseconds Remaining() const;

  // The record's text form and its reader. A text in another form (the
  // culture-dependent form of older builds, garbage) is none, with a warning.
  static std::string WriteKeyTime(Platform::UtcTime moment);
  static std::optional<Platform::UtcTime> ReadKeyTime(const std::string& text);
  // "0:07:05": hours (within the day), minutes, seconds of a wait.
  static std::string FormatRemaining(std::chrono::milliseconds remaining);
  static Platform::UtcTime Now();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;

 private:
  Platform::Routine CountdownRoutine();
  static int KeyBalance();
  static void GrantKey();
  void Fade(float from, float to);

  bool isShow_ = false;
  Platform::RoutineHandle countdown_;
  Platform::TweenHandle fade_;
};

}  // namespace Economy
