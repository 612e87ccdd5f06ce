#pragma once
// Screen width divided by screen height.
#include "Platform/UI/Screen.h"

namespace SceneFlow {

inline float ScreenAspect() {
  return static_cast<float>(Platform::Screen::width()) / static_cast<float>(Platform::Screen::height());
}

}  // namespace SceneFlow
