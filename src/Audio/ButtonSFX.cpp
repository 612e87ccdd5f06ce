/*
 * Subscribes to the button's click on enable and drops the subscription on disable; each click
 * plays sfxName through SFXPlayer.
 */
#include "Audio/ButtonSFX.h"

#include "Audio/SFXPlayer.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Button.h"

namespace Audio {

REGISTER_TYPE(ButtonSFX) { type.Field("sfxName", &ButtonSFX::sfxName).Method("PlaySFX", &ButtonSFX::PlaySFX); }

void ButtonSFX::PlaySFX() { SFXPlayer::Play(sfxName, 1); }

void ButtonSFX::OnEnable() {
  Platform::Button* button = GetComponent<Platform::Button>();
  if (!button) return;
  click_ = button->onClick.Subscribe([self = Platform::Ref<ButtonSFX>(this)] {
    // The captured reference is tested, so a click after the component is gone does nothing.
    if (self) self->PlaySFX();
  });
}

void ButtonSFX::OnDisable() { click_.Reset(); }

}  // namespace Audio
