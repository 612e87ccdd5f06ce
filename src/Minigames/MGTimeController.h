#pragma once
// The countdown of a mini-game attempt, on the wall clock (it keeps running
// while the game is paused). It raises the time level at each third of the
// attempt and colours its label and bar by level.
#include <functional>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Time/Clock.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace Minigames {

class MGTimeController : public Platform::Behaviour {
  PLATFORM_OBJECT(MGTimeController, Platform::Behaviour)

 public:
  static constexpr int kPenaltySeconds = 15;

  std::vector<Platform::Color> levelColors;
  Platform::Ref<Platform::Text> textTime;
  Platform::Ref<Platform::Image> indicator;

  Platform::LocalTime nextTime{};
  int currentLevel = -1;
  std::function<void()> onTimeIsUp;
  std::function<void(int)> onSetLevel;

  double Time() const { return time_; }
  void SetTime(double minutes) { time_ = minutes; }
  // The remaining share of time: the bar's fill.
  float TimeSpent() const { return fill_; }
  // Seconds until the time is up, not below zero.
  double SecondsLeft() const;

  void Show();
  void Hide();
  void SetStartTime();
  void ResetTime();
  void SetLossTime();
  void SetLevel(int level);
  Platform::Routine Countdown();

 private:
  double time_ = 0;
  float fill_ = 1;
};

}  // namespace Minigames
