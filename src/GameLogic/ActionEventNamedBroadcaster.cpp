/*
 * Sends eventName to the shared event hub within Execute; an empty name sends nothing.
 */
#include "GameLogic/ActionEventNamedBroadcaster.h"

#include "Platform/Messages/NamedEvents.h"

namespace GameLogic {

REGISTER_TYPE(ActionEventNamedBroadcaster) { type.Field("eventName", &ActionEventNamedBroadcaster::eventName); }

void ActionEventNamedBroadcaster::Execute() {
  if (!eventName.empty()) Platform::NamedEvents::Get().Broadcast(eventName);
}

}  // namespace GameLogic
