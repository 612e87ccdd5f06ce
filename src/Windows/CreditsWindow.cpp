/*
 * Registers the credits window type, with no fields or methods of its own.
 */
#include "Windows/CreditsWindow.h"

namespace Windows {

REGISTER_TYPE(CreditsWindow) {}

}  // namespace Windows
