/*
 * Registers the type only; taps and closing come from ScreenBase.
 */
#include "GameLogic/Tutorial/TutorialScreen.h"

namespace GameLogic {

REGISTER_TYPE(TutorialScreen) {}

}  // namespace GameLogic
