#pragma once
// The game in a window: a resizable, HiDPI-aware SDL window with an
// accelerated renderer (software when there is none), vsync, and the
// picture letterboxed inside (ScreenFit). The frame is drawn in the
// engine's render phase and shown by Present. Input goes through the
// InputMapper; F12 writes a screenshot into the screenshot folder. The
// same code runs on phones, where the window is the whole screen.
//
// Frame times are the real time between frames, held to at most 0.1 s (a
// stall never jumps the game far ahead) and snapped to the display's
// refresh period when within a millisecond of it, so vsync gives even
// steps. Without vsync, Present waits out the rest of a 1/60 s frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Backend/Backend.h"
#include "Platform/Backend/FrameRenderer.h"
#include "Platform/Backend/InputMapper.h"
#include "Platform/Backend/ScreenFit.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Subscription.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Platform {

class SdlBackend : public Backend {
 public:
  static constexpr float kMaxFrameTime = 0.1f;
  static constexpr float kFallbackFrameTime = 1.0f / 60.0f;

  struct Settings {
    ScreenSize size;  // window units; shrunk to fit the display
    bool vsync = true;
    std::filesystem::path screenshotFolder;  // where F12 writes; empty: the working folder
    std::string title = "storygame";
  };

  // Null, with `error`, when no window opens (no display, for one).
  static std::unique_ptr<SdlBackend> Create(const Settings& settings, std::string& error);
  ~SdlBackend() override;

  const char* Name() const override { return "sdl"; }
  bool PumpEvents() override;
  float NextFrameDelta() override;
  void Present() override;
  ScreenSize Screen() const override;
  void Attach(Engine& engine) override;
  void Detach(Engine& engine) override;
  // Draws the frame as it stands and writes it (the window shows it at the
  // next present).
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;

  const ScreenFit& fit() const { return fit_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool vsync() const { return vsync_; }

 private:
  SdlBackend() = default;
  void UpdateFit();
  void RenderFrame();
  void WriteRequestedScreenshot();

  Settings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  InputMapper input_;
  ScreenFit fit_;
  bool vsync_ = false;
  bool visible_ = true;
  bool drawn_ = false;
  bool screenshotRequested_ = false;
  float refreshPeriod_ = 0;
  uint64_t lastFrame_ = 0;
  uint64_t lastPresent_ = 0;
  int quickPresents_ = 0;
  static constexpr int kQuickPresentsForNoVsync = 30;
  Engine* attached_ = nullptr;
  Subscription render_;
};

}  // namespace Platform
