/*
 * Flips a switch by swapping which of its two buttons is active and then tells the listeners.
 */
#include "Windows/SwitchButton.h"

#include "Platform/Core/GameObject.h"

namespace Windows {

REGISTER_TYPE(SwitchButton) {
  type.Field("buttonStateOn", &SwitchButton::buttonStateOn)
      .Field("buttonStateOff", &SwitchButton::buttonStateOff)
      .Field("onPress", &SwitchButton::onPress)
      .Field("isOn", &SwitchButton::isOn)
      .Method("SetIsOn", &SwitchButton::SetIsOn)
      .Method("OnButtonStateOffPress", &SwitchButton::OnButtonStateOffPress)
      .Method("OnButtonStateOnPress", &SwitchButton::OnButtonStateOnPress);
}

// Does not run onPress, so code can match the switch to a setting without setting off its
// handlers. Either button may be missing; the state is stored all the same.
void SwitchButton::SetIsOn(bool value) {
  isOn = value;
  if (buttonStateOn) buttonStateOn->gameObject()->SetActive(value);
  if (buttonStateOff) buttonStateOff->gameObject()->SetActive(!value);
}

void SwitchButton::OnButtonStateOffPress() {
  SetIsOn(true);
  onPress.Invoke();
}

void SwitchButton::OnButtonStateOnPress() {
  SetIsOn(false);
  onPress.Invoke();
}

}  // namespace Windows
