#pragma once
// The top overlay's tap catcher: while shown, a tap anywhere on it runs the
// handlers that story steps attach to ClickObject.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Event.h"
#include "Platform/UI/PointerHandlers.h"

namespace Presentation {

class ClickController : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(ClickController, Platform::Behaviour)

 public:
  // Steps add their handler and remove it by its token.
  Platform::Event<>& ClickObject() { return clickObject_; }

  void Show();
  void Hide();
  void OnPointerClick(Platform::PointerEventData& data) override;

 private:
  Platform::Event<> clickObject_;
};

}  // namespace Presentation
