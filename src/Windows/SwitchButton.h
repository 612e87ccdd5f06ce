#pragma once
// A two-state switch made of two buttons, exactly one of them visible.
// Pressing the visible one flips the state and then runs onPress, whose
// handlers read IsOn for the new state.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Messages/EventList.h"
#include "Platform/UI/Button.h"

namespace Windows {

class SwitchButton : public Platform::Behaviour {
  PLATFORM_OBJECT(SwitchButton, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Button> buttonStateOn;
  Platform::Ref<Platform::Button> buttonStateOff;
  Platform::EventList onPress;
  bool isOn = false;

  bool IsOn() const { return isOn; }
  // Stores the value; the on-state button is shown exactly when on.
  void SetIsOn(bool value);

  // Bound to the off-state / on-state button.
  void OnButtonStateOffPress();
  void OnButtonStateOnPress();
};

}  // namespace Windows
