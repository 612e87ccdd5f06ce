/*
 * Runs the game in a real window: pumps SDL events, times frames, draws on the engine's Render
 * phase and paces presentation. Create builds the window, renderer, frame renderer and first fit
 * in that order. In a frame, PumpEvents passes input on and updates the fit and visibility,
 * RenderFrame draws with that fit and sets drawn_, and Present shows the picture only if drawn_ is
 * set. Drawing happens through an engine joined by Attach, or through SaveScreenshot.
 */
#include "Platform/Backend/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "Platform/Backend/ScreenshotWriter.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace Platform {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const Settings& settings, std::string& error) {
  InputMapper::ConfigureHints();
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // Made only once SDL has started, because the destructor shuts the subsystems down; from here a
  // failed step just returns and the destructor frees what exists.
  std::unique_ptr<SdlBackend> out(new SdlBackend());
  out->settings_ = settings;

  // A window taller than the display would hide the bottom of the picture:
  // shrink it, keeping its shape.
  int width = std::max(1, settings.size.width), height = std::max(1, settings.size.height);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (width > usable.w || height > usable.h)) {
    // The tighter side sets the factor: 540x960 on a usable 1600x720 gives 0.75, so the window
    // opens at 405x720.
    double k = std::min(usable.w / static_cast<double>(width), usable.h / static_cast<double>(height));
    Log::Info("Window {0}x{1} does not fit the display ({2}x{3}): opening it at {4}x{5}", width, height, usable.w,
              usable.h, static_cast<int>(width * k), static_cast<int>(height * k));
    width = std::max(1, static_cast<int>(width * k));
    height = std::max(1, static_cast<int>(height * k));
  }
  out->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!out->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(out->window_, kMinWindowWidth, kMinWindowHeight);

  const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  out->renderer_ = SDL_CreateRenderer(out->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!out->renderer_) {
    Log::Info("No accelerated renderer ({0}): drawing in software", SDL_GetError());
    out->renderer_ = SDL_CreateRenderer(out->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!out->renderer_) {
    error = std::string("no renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  // Only a GPU's vsync waits for the display; a software renderer may claim
  // it and still present at once.
  if (SDL_GetRendererInfo(out->renderer_, &info) == 0)
    out->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) && (info.flags & SDL_RENDERER_ACCELERATED);
  SDL_DisplayMode mode;
  // The display index is negative on failure; the first display is asked then. Without a known
  // rate refreshPeriod_ is left alone, and its users test for a value above zero.
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(out->window_)), &mode) == 0 &&
      mode.refresh_rate > 0)
    out->refreshPeriod_ = 1.0f / static_cast<float>(mode.refresh_rate);
  out->frame_ = std::make_unique<FrameRenderer>(out->renderer_);
  // Desktop SDL starts with text input on; it is wanted only for input fields.
  SDL_StopTextInput();
  out->UpdateFit();
  Log::Info("Window {0}x{1} ({2} renderer{3}), picture {4}x{5}", width, height, std::string(info.name),
            out->vsync_ ? ", vsync" : "", out->fit_.width, out->fit_.height);
  return out;
}

SdlBackend::~SdlBackend() {
  frame_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

ScreenSize SdlBackend::Screen() const {
  ScreenSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

void SdlBackend::UpdateFit() {
  int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) != 0) return;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  fit_ = ScreenFit::For(drawableWidth, drawableHeight, windowWidth, windowHeight);
  fit_.ApplyToScreen();
}

bool SdlBackend::PumpEvents() {
  bool keepGoing = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (input_.Handle(event, fit_)) {
      case InputMapper::Action::Quit:
        keepGoing = false;
        break;
      case InputMapper::Action::Resized:
        // Done at once, so pointer events later in the same batch are mapped with the new size.
        UpdateFit();
        break;
      case InputMapper::Action::Hidden:
        visible_ = false;
        break;
      case InputMapper::Action::Shown:
        visible_ = true;
        break;
      case InputMapper::Action::Screenshot:
        screenshotRequested_ = true;
        break;
      case InputMapper::Action::DeviceReset:
        // A device reset loses the textures, so both caches must let go of them before the next
        // draw.
        frame_->textures().Clear();
        frame_->texts().Clear();
        break;
      case InputMapper::Action::None:
        break;
    }
  }
  input_.Flush();
  fit_.ApplyToScreen();
  return keepGoing;
}

float SdlBackend::NextFrameDelta() {
  const uint64_t now = SDL_GetPerformanceCounter();
  // Zero means no frame has been timed yet, so one display period stands in for the missing
  // interval.
  if (lastFrame_ == 0) {
    lastFrame_ = now;
    return refreshPeriod_ > 0 ? refreshPeriod_ : kFallbackFrameTime;
  }
  double seconds = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrame_ = now;
  // Timer jitter around the display period is smoothed out: at 60 Hz, 16.2 ms becomes 16.67 ms,
  // being under 1 ms off, while 18 ms stays as measured.
  if (vsync_ && refreshPeriod_ > 0 && std::fabs(seconds - refreshPeriod_) < 0.001) seconds = refreshPeriod_;
  return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxFrameTime)));
}

void SdlBackend::Attach(Engine& engine) {
  Detach(engine);
  attached_ = &engine;
  render_ = engine.SubscribePhase(FramePhase::Render, [this] { RenderFrame(); });
}

void SdlBackend::Detach(Engine& engine) {
  if (attached_ != &engine) return;
  render_.Reset();
  attached_ = nullptr;
}

void SdlBackend::RenderFrame() {
  // While the window is hidden nothing is drawn here, and a requested screenshot waits for the
  // next visible frame.
  if (!visible_) return;
  frame_->Draw(fit_);
  drawn_ = true;
  // The pixels are read back before Present, after which SDL no longer guarantees the back
  // buffer's content.
  if (screenshotRequested_) WriteRequestedScreenshot();
}

void SdlBackend::WriteRequestedScreenshot() {
  // Cleared first, so a write that fails is reported once and not tried again every frame.
  screenshotRequested_ = false;
  std::filesystem::path folder = settings_.screenshotFolder.empty() ? "." : settings_.screenshotFolder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path file = ScreenshotWriter::NextFileName(folder, Engine::Current().WallClock().Now());
  std::string error;
  if (ScreenshotWriter::Write(renderer_, file, error))
    Log::Info("Screenshot written to {0}", file.string());
  else
    Log::Error("Screenshot: {0}", error);
}

void SdlBackend::Present() {
#ifdef __EMSCRIPTEN__
  // The browser's animation frame paces the frames: a wait here would only
  // hold the page.
  if (drawn_) SDL_RenderPresent(renderer_);
  drawn_ = false;
#else
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  if (drawn_) {
    SDL_RenderPresent(renderer_);
    drawn_ = false;
    // A driver may promise vsync and not wait (some do with the window
    // hidden or composited away): pace the frames ourselves then.
    if (vsync_ && refreshPeriod_ > 0 && lastPresent_ != 0) {
      const double since =
          static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / static_cast<double>(frequency);
      // lastPresent_ was taken at the end of the previous call. At 60 Hz a gap under about 8.3 ms
      // counts as quick, and a single longer gap starts the count over, so only an unbroken run
      // disproves vsync.
      quickPresents_ = since < refreshPeriod_ * 0.5 ? quickPresents_ + 1 : 0;
      if (quickPresents_ >= kQuickPresentsForNoVsync) {
        Log::Info("The display does not hold frames back (no vsync): keeping to 60 frames a second");
        vsync_ = false;
      }
    }
  }
  if ((!vsync_ || !visible_) && lastPresent_ != 0) {
    // Nothing waits for the display: keep to about 60 frames a second.
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / static_cast<double>(frequency);
    // With 10 ms gone of about 16.7, the wait is 6 ms: the delay takes whole milliseconds, and a
    // rest of 1 ms or less is skipped.
    const double rest = kFallbackFrameTime - elapsed;
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
  // Stamped after the wait, so the next gap covers the coming frame's work and not the pause just
  // made.
  lastPresent_ = SDL_GetPerformanceCounter();
#endif
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  fit_.ApplyToScreen();
  frame_->Draw(fit_);
  // Marks the frame as drawn so that the next Present shows it; unlike RenderFrame, this draws
  // even while hidden.
  drawn_ = true;
  return ScreenshotWriter::Write(renderer_, file, error);
}

}  // namespace Platform
