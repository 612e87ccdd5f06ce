/*
 * Registers the type without adding fields or methods of its own.
 */
#include "Minigames/DragObject.h"

namespace Minigames {

REGISTER_TYPE(DragObject) {}

}  // namespace Minigames
