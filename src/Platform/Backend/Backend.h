#pragma once
// What the frame loop needs from a platform: its events, the length of the
// next frame and a place to show it. Two backends implement it: the SDL
// window (SdlBackend) and the headless one, which draws only when a
// screenshot is asked for.
#include <filesystem>
#include <string>

namespace Platform {

class Engine;

// Window size in window units (portrait by default, as on a phone). The
// game's picture is letterboxed inside it (ScreenFit).
struct ScreenSize {
  int width = 540;
  int height = 960;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual const char* Name() const = 0;
  // Handles the platform's pending events; false once the platform asks the
  // game to close (the window was closed, a stop signal came).
  virtual bool PumpEvents() = 0;
  // Real seconds that the next frame covers.
  virtual float NextFrameDelta() = 0;
  // Shows the frame that was just rendered.
  virtual void Present() = 0;
  virtual ScreenSize Screen() const = 0;

  // The frame driver attaches the engine it steps, and detaches it before
  // the engine goes: a windowed backend draws in the engine's render phase.
  virtual void Attach(Engine&) {}
  virtual void Detach(Engine&) {}
  // Writes a PNG of the frame as it stands; false, with `error`, when that
  // cannot be done.
  virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    (void)file;
    error = std::string(Name()) + " backend cannot draw";
    return false;
  }
};

}  // namespace Platform
