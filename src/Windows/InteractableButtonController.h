#pragma once
// A graphic that locks itself after a tap: the tap toggles Interactable
// (tinted with inetractableColor and not a pointer target while locked), and
// with stuckTime above 0 it toggles back after that many seconds.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/Text.h"

namespace Windows {

class InteractableButtonController : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(InteractableButtonController, Platform::Behaviour)

 public:
  bool inetractable = true;
  Platform::Color inetractableColor = Platform::Color::White();
  float stuckTime = 0;

  bool Interactable() const { return inetractable; }
  // Colours the graphic on this object and the header text (white when
  // interactable, else inetractableColor); only an interactable graphic
  // takes pointers.
  void SetInteractable(bool value);
  void ChangeInteractable();
  // The first label among the children, looked up once.
  Platform::Text* HeaderText();

  void OnPointerClick(Platform::PointerEventData& data) override;

 private:
  Platform::Ref<Platform::Text> _headerText;
};

}  // namespace Windows
