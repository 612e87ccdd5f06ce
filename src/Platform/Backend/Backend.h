#pragma once
// What the frame loop needs from a platform: its events, the length of the
// next frame and a place to show it. The headless backend is the only one
// so far; the SDL window backend implements the same interface.
namespace Platform {

// Screen size in pixels (portrait by default, as on a phone).
struct ScreenSize {
  int width = 720;
  int height = 1280;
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
};

}  // namespace Platform
