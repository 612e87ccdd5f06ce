#include "Platform/Backend/FrameDriver.h"

namespace Platform {

FrameDriver::FrameDriver(Engine& engine, Backend& backend) : engine_(engine), backend_(backend) {
  backend_.Attach(engine_);
}

FrameDriver::~FrameDriver() { backend_.Detach(engine_); }

bool FrameDriver::Step() {
  if (Over()) return false;
  if (!backend_.PumpEvents()) {
    engine_.Quit();
    return false;
  }
  engine_.Step(backend_.NextFrameDelta());
  backend_.Present();
  return !Over();
}

int64_t FrameDriver::RunFrames(int64_t count) {
  const int64_t first = engine_.TimeData().frameCount;
  while (engine_.TimeData().frameCount - first < count && Step()) {
  }
  return engine_.TimeData().frameCount - first;
}

FrameDriver::WaitResult FrameDriver::RunFor(double seconds) {
  const TimeState& time = engine_.TimeData();
  // Frame times are floats: allow for their rounding so `wait 1` is 60 frames.
  const double target = time.time + seconds - 1e-6;
  int still = 0;
  while (time.time < target) {
    if (Over()) return WaitResult::Over;
    double before = time.time;
    Step();
    if (time.time > before) {
      still = 0;
    } else if (++still >= kStallFrames && !Over()) {
      return WaitResult::Stalled;
    }
  }
  return WaitResult::Done;
}

int64_t FrameDriver::RunUntilOver(std::optional<int64_t> limit) {
  if (limit) return RunFrames(*limit);
  const int64_t first = engine_.TimeData().frameCount;
  while (Step()) {
  }
  return engine_.TimeData().frameCount - first;
}

}  // namespace Platform
