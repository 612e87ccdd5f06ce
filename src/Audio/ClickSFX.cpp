/*
 * Passes each pointer click on to SFXPlayer with sfxName; PlaySFX can also be called by its
 * registered name.
 */
#include "Audio/ClickSFX.h"

#include "Audio/SFXPlayer.h"

namespace Audio {

REGISTER_TYPE(ClickSFX) { type.Field("sfxName", &ClickSFX::sfxName).Method("PlaySFX", &ClickSFX::PlaySFX); }

void ClickSFX::OnPointerClick(Platform::PointerEventData&) { PlaySFX(); }

void ClickSFX::PlaySFX() { SFXPlayer::Play(sfxName, 1); }

}  // namespace Audio
