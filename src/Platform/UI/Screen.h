#pragma once
// The size of the drawable area in device pixels. The backend sets it from
// the window (or --size); headless runs keep the portrait default. Canvases
// turn it into reference units through their scaler.
namespace Platform {

class Screen {
 public:
  static int width();
  static int height();
  // Both sides must be positive; anything else is refused with an error.
  static void SetSize(int width, int height);
  // Back to 1080x1920 (a restart resets every static).
  static void Reset();

  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
};

}  // namespace Platform
