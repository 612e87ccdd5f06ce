/*
 * Runs an engine's frames at the pace its backend gives. The loops all go through Step, which
 * keeps the order of events, engine frame and present, and they count by the engine's own frame
 * counter. On the web the browser calls for each frame, and a heap record carries the loop's state
 * between the calls.
 */
#include "Platform/Backend/FrameDriver.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {

FrameDriver::FrameDriver(Engine& engine, Backend& backend) : engine_(engine), backend_(backend) {
  backend_.Attach(engine_);
}

FrameDriver::~FrameDriver() { backend_.Detach(engine_); }

bool FrameDriver::Step() {
  if (Over()) return false;
  if (!backend_.PumpEvents()) {
    // Makes Over() true, so later calls stop as well; no frame runs on this pass.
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
  // Kept by reference because the loop rereads the time after each Step.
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

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
  FrameDriver* driver;
  std::optional<int64_t> limit;
  int64_t first;
  std::function<void()> whenOver;
};

void BrowserFrame(void* argument) {
  auto* loop = static_cast<BrowserLoop*>(argument);
  Engine& engine = loop->driver->engine();
  bool more = loop->driver->Step();
  if (more && (!loop->limit || engine.TimeData().frameCount - loop->first < *loop->limit)) return;
  // The loop is cancelled and its record freed before the callback runs, so the callback may
  // destroy the driver.
  emscripten_cancel_main_loop();
  std::function<void()> whenOver = std::move(loop->whenOver);
  delete loop;
  if (whenOver) whenOver();
}
}  // namespace

void FrameDriver::RunFromAnimationFrames(std::optional<int64_t> limit, std::function<void()> whenOver) {
  // A limit of 0 must end here, since BrowserFrame checks the count only after stepping and would
  // run one frame.
  if ((limit && *limit <= 0) || Over()) {
    if (whenOver) whenOver();
    return;
  }
  auto* loop = new BrowserLoop{this, limit, engine_.TimeData().frameCount, std::move(whenOver)};
  // 0 frames a second: the browser's animation frame; no simulated infinite
  // loop, so the caller returns to the browser normally.
  emscripten_set_main_loop_arg(&BrowserFrame, loop, 0, 0);
}
#else
void FrameDriver::RunFromAnimationFrames(std::optional<int64_t> limit, std::function<void()> whenOver) {
  RunUntilOver(limit);
  if (whenOver) whenOver();
}
#endif

}  // namespace Platform
