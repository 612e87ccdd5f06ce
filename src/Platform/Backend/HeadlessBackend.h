#pragma once
// No window and no sound device: every frame is 1/60 s of game time and
// frames run as fast as the machine allows, so a run is repeatable. Nothing
// is drawn until a screenshot is asked for; then the frame is drawn on an
// offscreen software renderer of the screen size (made on first use, kept
// for later screenshots), which needs no display.
#include <memory>

#include "Platform/Backend/Backend.h"
#include "Platform/Backend/ScreenFit.h"

namespace Platform {

class OffscreenRenderer;

class HeadlessBackend : public Backend {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // Points SDL at its dummy video and audio drivers (unless the environment
  // already chose), so modules that open SDL work without a display.
  explicit HeadlessBackend(ScreenSize screen = {});
  ~HeadlessBackend() override;

  const char* Name() const override { return "headless"; }
  // Also keeps Screen at the picture size of the screen (see ScreenFit).
  bool PumpEvents() override;
  float NextFrameDelta() override { return kFrameTime; }
  void Present() override {}
  ScreenSize Screen() const override { return screen_; }
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;

  const ScreenFit& fit() const { return fit_; }

  // From now on SIGINT and SIGTERM ask the game to close, as closing its
  // window would (a normal quit); a second signal kills as usual.
  static void CatchStopSignals();

 private:
  ScreenSize screen_;
  ScreenFit fit_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
};

}  // namespace Platform
