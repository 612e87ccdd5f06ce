/*
 * Registers the marker type and its ID field by name.
 */
#include "GameLogic/ObjectMarker.h"

namespace GameLogic {

REGISTER_TYPE(ObjectMarker) { type.Field("ID", &ObjectMarker::ID); }

}  // namespace GameLogic
