#pragma once
// No window and no sound device: every frame is 1/60 s of game time and
// frames run as fast as the machine allows, so a run is repeatable.
#include "Platform/Backend/Backend.h"

namespace Platform {

class HeadlessBackend : public Backend {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // Points SDL at its dummy video and audio drivers (unless the environment
  // already chose), so modules that open SDL work without a display.
  explicit HeadlessBackend(ScreenSize screen = {});

  const char* Name() const override { return "headless"; }
  bool PumpEvents() override;
  float NextFrameDelta() override { return kFrameTime; }
  void Present() override {}
  ScreenSize Screen() const override { return screen_; }

  // From now on SIGINT and SIGTERM ask the game to close, as closing its
  // window would (a normal quit); a second signal kills as usual.
  static void CatchStopSignals();

 private:
  ScreenSize screen_;
};

}  // namespace Platform
