#pragma once
// Game time of the current engine. Scaled time drives animation, routines
// and delayed calls; unscaled time ignores the time scale.
#include <cstdint>

namespace Platform {

struct TimeState {
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real seconds since start
  float deltaTime = 0;      // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;  // frames completed or in progress
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
};

}  // namespace Platform
