#pragma once
// Plays a named effect when its object is tapped (any graphic that takes
// the pointer, not only buttons).
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/UI/PointerHandlers.h"

namespace Audio {

class ClickSFX : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(ClickSFX, Platform::Behaviour)

 public:
  std::string sfxName = "button_click";

  void OnPointerClick(Platform::PointerEventData& data) override;
  void PlaySFX();
};

}  // namespace Audio
