#include "GameLogic/Tutorial/ScreenBase.h"

#include "Platform/Core/GameObject.h"

namespace GameLogic {

REGISTER_TYPE(ScreenBase) {
  type.Field("destroyOnClick", &ScreenBase::destroyOnClick).Field("isTopPanelHide", &ScreenBase::isTopPanelHide);
}

void ScreenBase::OnPointerClick(Platform::PointerEventData&) {
  if (destroyOnClick) {
    Platform::Destroy(gameObject());
    return;
  }
  if (onClick) onClick();
}

void ScreenBase::OnDestroy() {
  // Moved out first: the callback may destroy or replace what owns it.
  if (std::function<void()> callback = std::move(onDestroy)) callback();
}

}  // namespace GameLogic
