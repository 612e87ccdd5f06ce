#include "Audio/ButtonSFX.h"

#include "Audio/SFXPlayer.h"
#include "Platform/Core/GameObject.h"

namespace Audio {

REGISTER_TYPE(ButtonSFX) {
  type.Field("sfxName", &ButtonSFX::sfxName).Method("PlaySFX", &ButtonSFX::PlaySFX);
}

void ButtonSFX::PlaySFX() { SFXPlayer::Play(sfxName, 1); }

void ButtonSFX::OnEnable() {
  Platform::Button* button = GetComponent<Platform::Button>();
  if (!button) return;
  button_ = button;
  token_ = button->onClick.AddListener([self = Platform::Ref<ButtonSFX>(this)] {
    if (self) self->PlaySFX();
  });
}

void ButtonSFX::OnDisable() {
  if (Platform::Button* button = button_.get()) button->onClick.RemoveListener(token_);
  button_ = nullptr;
  token_ = 0;
}

}  // namespace Audio
