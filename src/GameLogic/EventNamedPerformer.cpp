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
  Platform::Ref<EventNamedPerformer> self(this);
  listening_ = eventName;
  token_ = Platform::NamedEvents::Get().AddListener(
      listening_, [self] {
        if (self) self->OnPerform();
      },
      this);
  hasListener_ = true;
}

void EventNamedPerformer::OnDisable() {
  if (!hasListener_) return;
  Platform::NamedEvents::Get().RemoveListener(listening_, token_);
  hasListener_ = false;
}

}  // namespace GameLogic
