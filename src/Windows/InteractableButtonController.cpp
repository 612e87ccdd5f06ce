/*
 * Switches a graphic between interactable and locked, with SetInteractable keeping the flag, the
 * colours and the pointer target in step. A tap flips the state at once, and a positive stuckTime
 * schedules the same flip again. That delayed call names ChangeInteractable by string, so a rename
 * must change both.
 */
#include "Windows/InteractableButtonController.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/Graphic.h"

namespace Windows {

REGISTER_TYPE(InteractableButtonController) {
  type.Field("inetractable", &InteractableButtonController::inetractable)
      .Field("inetractableColor", &InteractableButtonController::inetractableColor)
      .Field("stuckTime", &InteractableButtonController::stuckTime)
      .Method("SetInteractable", &InteractableButtonController::SetInteractable)
      .Method("ChangeInteractable", &InteractableButtonController::ChangeInteractable);
}

Platform::Text* InteractableButtonController::HeaderText() {
  // Inactive labels count too. Only a label that was found is kept; while there is none, each call
  // searches the children again.
  if (!_headerText)
    for (const auto& child : gameObject()->Children())
      if (Platform::Text* label = child->GetComponentInChildren<Platform::Text>(true)) {
        _headerText = label;
        break;
      }
  return _headerText.get();
}

void InteractableButtonController::SetInteractable(bool value) {
  inetractable = value;
  const Platform::Color color = value ? Platform::Color::White() : inetractableColor;
  if (auto* graphic = GetComponent<Platform::Graphic>()) {
    graphic->SetColor(color);
    // While locked, the graphic takes no second tap that would flip it back before the delay is
    // over.
    graphic->SetRaycastTarget(value);
  }
  if (Platform::Text* header = HeaderText()) header->SetColor(color);
}

void InteractableButtonController::ChangeInteractable() { SetInteractable(!inetractable); }

void InteractableButtonController::OnPointerClick(Platform::PointerEventData&) {
  ChangeInteractable();
  if (stuckTime > 0) Invoke("ChangeInteractable", stuckTime);
}

}  // namespace Windows
