#pragma once
// Plays a named effect whenever the button on the same object is clicked,
// while this component is enabled. On an object without a button it does
// nothing.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Subscription.h"

namespace Audio {

class ButtonSFX : public Platform::Behaviour {
  PLATFORM_OBJECT(ButtonSFX, Platform::Behaviour)

 public:
  std::string sfxName = "button_click";

  void PlaySFX();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::Subscription click_;
};

}  // namespace Audio
