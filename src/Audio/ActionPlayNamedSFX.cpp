/*
 * Registers the effect's name as a field and plays it through SFXPlayer.
 */
#include "Audio/ActionPlayNamedSFX.h"

#include "Audio/SFXPlayer.h"

namespace Audio {

REGISTER_TYPE(ActionPlayNamedSFX) { type.Field("sfxName", &ActionPlayNamedSFX::sfxName); }

void ActionPlayNamedSFX::Execute() { SFXPlayer::Play(sfxName, 1); }

}  // namespace Audio
