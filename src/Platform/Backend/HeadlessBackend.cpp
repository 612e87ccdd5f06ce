#include "Platform/Backend/HeadlessBackend.h"

#include <SDL.h>

#include <csignal>

#include "Platform/Core/Log.h"

namespace Platform {

namespace {
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int signal) {
  stopRequested = 1;
  std::signal(signal, SIG_DFL);
}
}  // namespace

HeadlessBackend::HeadlessBackend(ScreenSize screen) : screen_(screen) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool HeadlessBackend::PumpEvents() {
  if (!stopRequested) return true;
  Log::Info("Stop signal received: quitting");
  return false;
}

void HeadlessBackend::CatchStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

}  // namespace Platform
