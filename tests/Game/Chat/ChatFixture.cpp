/*
 * Registers SfxRecorder with the platform's type system, with an empty registration body.
 */
#include "Game/Chat/ChatFixture.h"

namespace ChatTest {

REGISTER_TYPE(SfxRecorder) {}

}  // namespace ChatTest
