#include "GameLogic/ActionWindowChapterOpener.h"

namespace GameLogic {

// The window field is the base's; this opener names its window by type.
REGISTER_TYPE(ActionWindowChapterOpener) { type.Exclude("window"); }

}  // namespace GameLogic
