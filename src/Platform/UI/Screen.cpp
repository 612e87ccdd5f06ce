/*
 * Keeps the drawable size in two variables shared by all callers and written only by SetSize and
 * Reset.
 */
#include "Platform/UI/Screen.h"

#include "Platform/Core/Log.h"

namespace Platform {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
  // Checked before either side is written, so a refused call keeps the previous size.
  if (width <= 0 || height <= 0) {
    Log::Error("Screen::SetSize({0}, {1}) refused: both sides must be positive", width, height);
    return;
  }
  screenWidth = width;
  screenHeight = height;
}

void Screen::Reset() {
  screenWidth = kDefaultWidth;
  screenHeight = kDefaultHeight;
}

}  // namespace Platform
