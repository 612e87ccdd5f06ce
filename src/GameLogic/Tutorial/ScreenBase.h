#pragma once
// The root of a full-screen screen made from a "Screen/" template: a tap
// destroys it (destroyOnClick) or is handed to onClick.
#include <functional>

#include "Platform/Core/Behaviour.h"
#include "Platform/UI/PointerHandlers.h"

namespace GameLogic {

class ScreenBase : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(ScreenBase, Platform::Behaviour)

 public:
  bool destroyOnClick = true;
  // Whether the top counters should hide under it; the screen does not apply it.
  bool isTopPanelHide = true;

  std::function<void()> onDestroy;
  std::function<void()> onClick;

  void OnPointerClick(Platform::PointerEventData& eventData) override;

 protected:
  void OnDestroy() override;
};

}  // namespace GameLogic
