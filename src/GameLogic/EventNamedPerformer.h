#pragma once
// Runs its callback list whenever the named event `eventName` is broadcast,
// while it is enabled.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Messages/EventList.h"

namespace GameLogic {

class EventNamedPerformer : public Platform::Behaviour {
  PLATFORM_OBJECT(EventNamedPerformer, Platform::Behaviour)

 public:
  std::string eventName;
  Platform::EventList onPerform;

  void OnPerform();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Remembers the name it listens to: a rename while enabled changes nothing
  // until the next enable.
  Platform::Subscription listener_;
};

}  // namespace GameLogic
