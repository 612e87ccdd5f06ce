#pragma once
// Space and enter act as a tap at the centre of this object, for players on
// a desktop: the splash continues, the menu's play button plays. The tap
// goes through the event system, so the input blocker and anything covering
// the object stop it as they stop a finger; while a modal window is open
// the keys are the window manager's.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Subscription.h"

namespace Windows {

class KeyTap : public Platform::Behaviour {
  PLATFORM_OBJECT(KeyTap, Platform::Behaviour)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnKey(const std::string& name);

  Platform::Subscription keys_;
};

}  // namespace Windows
