/*
 * Shows and hides its own object through methods callable by name, and passes a pointer click to
 * the attached handlers, if there are any.
 */
#include "Presentation/ClickController.h"

#include "Platform/Core/GameObject.h"

namespace Presentation {

REGISTER_TYPE(ClickController) { type.Method("Show", &ClickController::Show).Method("Hide", &ClickController::Hide); }

void ClickController::Show() { gameObject()->SetActive(true); }

void ClickController::Hide() { gameObject()->SetActive(false); }

void ClickController::OnPointerClick(Platform::PointerEventData&) {
  if (!clickObject_.Empty()) clickObject_.Invoke();
}

}  // namespace Presentation
