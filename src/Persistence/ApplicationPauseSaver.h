#pragma once
// Stores the game when the application is paused (sent to the background,
// or the window loses focus): a phone may kill a paused game without any
// further call, and the player must resume at the line they were reading.
// Nothing happens on resume. It sits in the persistent scene, so it is
// there in every scene of a run.
#include "Platform/Core/Behaviour.h"

namespace Persistence {

class ApplicationPauseSaver : public Platform::Behaviour {
  PLATFORM_OBJECT(ApplicationPauseSaver, Platform::Behaviour)

 protected:
  void OnApplicationPause(bool paused) override;
};

}  // namespace Persistence
