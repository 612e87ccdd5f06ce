/*
 * Turns a pointer click, or a call of Press by name, into onClick, and drops it while the button
 * is inactive, disabled or not interactable.
 */
#include "Platform/UI/Button.h"

namespace Platform {

REGISTER_TYPE(Button) { type.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace Platform
