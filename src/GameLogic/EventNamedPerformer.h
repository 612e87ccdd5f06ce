#pragma once
// Runs its callback list whenever the named event `eventName` is broadcast,
// while it is enabled.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Event.h"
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
  // The name listened to, kept so that a rename while enabled still removes
  // the right listener.
  std::string listening_;
  Platform::EventToken token_ = 0;
  bool hasListener_ = false;
};

}  // namespace GameLogic
