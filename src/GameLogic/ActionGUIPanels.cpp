/*
 * Registers the step's type with `mode` as its data field.
 */
#include "GameLogic/ActionGUIPanels.h"

namespace GameLogic {

REGISTER_TYPE(ActionGUIPanels) { type.Field("mode", &ActionGUIPanels::mode); }

}  // namespace GameLogic
