#pragma once
// A tappable widget: a click released over it runs onClick (scene entries,
// then code listeners) while it is interactable. A button that is not
// interactable still takes the click, so it does not reach what lies behind.
#include "Platform/Messages/EventList.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
  PLATFORM_OBJECT(Button, Selectable)

 public:
  EventList onClick;

  void OnPointerClick(PointerEventData& data) override;
  // Runs onClick if the button is active, enabled and interactable.
  void Press();
};

}  // namespace Platform
