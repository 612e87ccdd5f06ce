#pragma once
// A full-screen tutorial page; behaves as any screen.
#include "GameLogic/Tutorial/ScreenBase.h"

namespace GameLogic {

class TutorialScreen : public ScreenBase {
  PLATFORM_OBJECT(TutorialScreen, ScreenBase)
};

}  // namespace GameLogic
