#pragma once
// The credits: a window with nothing of its own (its texts are labels of the
// scene, from the string tables).
#include "Windows/Window.h"

namespace Windows {

class CreditsWindow : public Window {
  PLATFORM_OBJECT(CreditsWindow, Window)
};

}  // namespace Windows
