/*
 * Ties a subscription to the enabled state: OnEnable subscribes, OnDisable resets listener_, and
 * each broadcast runs OnPerform.
 */
#include "GameLogic/EventNamedPerformer.h"

#include "Platform/Core/Ref.h"
#include "Platform/Messages/NamedEvents.h"

namespace GameLogic {

REGISTER_TYPE(EventNamedPerformer) {
  type.Field("eventName", &EventNamedPerformer::eventName)
      .Field("onPerform", &EventNamedPerformer::onPerform)
      .Method("OnPerform", &EventNamedPerformer::OnPerform);
}

void EventNamedPerformer::OnPerform() { onPerform.Invoke(); }

void EventNamedPerformer::OnEnable() {
  if (eventName.empty()) return;
  // The callback tests this reference before use, so a call that comes after the object is gone
  // does nothing.
  Platform::Ref<EventNamedPerformer> self(this);
  listener_ = Platform::NamedEvents::Get().Subscribe(
      eventName,
      [self] {
        if (self) self->OnPerform();
      },
      this);
}

void EventNamedPerformer::OnDisable() { listener_.Reset(); }

}  // namespace GameLogic
