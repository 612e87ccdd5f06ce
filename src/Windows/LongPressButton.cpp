/*
 * Schedules OnLongPress when the pointer goes down and cancels it if the pointer is released or
 * leaves before holdTime is over. After a long press, bttn tells the release that there is a
 * button to enable again.
 */
#include "Windows/LongPressButton.h"

#include "Platform/Core/GameObject.h"

namespace Windows {

REGISTER_TYPE(LongPressButton) {
  type.Field("holdTime", &LongPressButton::holdTime)
      .Field("onLongPress", &LongPressButton::onLongPress)
      .Method("OnLongPress", &LongPressButton::OnLongPress)
      .Method("EnableButton", &LongPressButton::EnableButton);
}

void LongPressButton::OnPointerDown(Platform::PointerEventData&) { Invoke("OnLongPress", holdTime); }

void LongPressButton::OnPointerUp(Platform::PointerEventData&) {
  CancelInvoke("OnLongPress");
  if (bttn) Invoke("EnableButton", 0);
}

void LongPressButton::OnPointerExit(Platform::PointerEventData&) { CancelInvoke("OnLongPress"); }

void LongPressButton::OnLongPress() {
  // Without a button on the object, onLongPress still runs and the release has nothing to restore.
  bttn = GetComponent<Platform::Button>();
  if (bttn) bttn->SetInteractable(false);
  onLongPress.Invoke();
}

void LongPressButton::EnableButton() {
  if (bttn) bttn->SetInteractable(true);
  bttn = nullptr;
}

}  // namespace Windows
