#pragma once
// A button that also reacts to being held: after holdTime seconds of
// pressing, onLongPress runs and the button on this object is made
// non-interactable until the frame after the release, so the release does
// not count as a tap as well.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Messages/EventList.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/PointerHandlers.h"

namespace Windows {

class LongPressButton : public Platform::Behaviour,
                        public Platform::IPointerDownHandler,
                        public Platform::IPointerUpHandler,
                        public Platform::IPointerExitHandler {
  PLATFORM_OBJECT(LongPressButton, Platform::Behaviour)

 public:
  float holdTime = 1;
  Platform::EventList onLongPress;
  // The button the last long press disabled; none otherwise.
  Platform::Ref<Platform::Button> bttn;

  void OnPointerDown(Platform::PointerEventData& data) override;
  void OnPointerUp(Platform::PointerEventData& data) override;
  void OnPointerExit(Platform::PointerEventData& data) override;

  // Delayed calls.
  void OnLongPress();
  void EnableButton();
};

}  // namespace Windows
