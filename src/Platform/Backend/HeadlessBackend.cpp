/*
 * Runs the game without a display: each pump keeps Screen at the picture size and ends the run
 * once a stop signal has set the flag below, which all instances share.
 */
#include "Platform/Backend/HeadlessBackend.h"

#include <SDL.h>

#include <csignal>

#include "Platform/Backend/OffscreenRenderer.h"
#include "Platform/Core/Log.h"

namespace Platform {

namespace {
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int signal) {
  stopRequested = 1;
  // Only the signal that arrived gets its default action back: a second SIGINT kills, while a
  // SIGTERM after one SIGINT just sets the flag again.
  std::signal(signal, SIG_DFL);
}
}  // namespace

HeadlessBackend::HeadlessBackend(ScreenSize screen)
    : screen_(screen), fit_(ScreenFit::For(screen.width, screen.height)) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::PumpEvents() {
  fit_.ApplyToScreen();
  if (!stopRequested) return true;
  Log::Info("Stop signal received: quitting");
  return false;
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  if (!offscreen_) {
    offscreen_ = OffscreenRenderer::Create(screen_.width, screen_.height, error);
    if (!offscreen_) return false;
  }
  offscreen_->Draw();
  return offscreen_->Save(file, error);
}

void HeadlessBackend::CatchStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

}  // namespace Platform
