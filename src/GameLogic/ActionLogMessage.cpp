#include "GameLogic/ActionLogMessage.h"

#include "Platform/Core/Log.h"

namespace GameLogic {

REGISTER_TYPE(ActionLogMessage) { type.Field("message", &ActionLogMessage::message); }

// Passed as an argument, so braces in the authored text are not placeholders.
void ActionLogMessage::Execute() { Platform::Log::Info("{0}", message); }

}  // namespace GameLogic
