/*
 * Registers the step's type without adding data fields of its own.
 */
#include "GameLogic/ActionWaitForBackgroundActions.h"

namespace GameLogic {

REGISTER_TYPE(ActionWaitForBackgroundActions) {}

}  // namespace GameLogic
