#include "Audio/ActionPlayClipSFX.h"

#include "Audio/SFXPlayer.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Audio {

REGISTER_TYPE(ActionPlayClipSFX) { type.Field("clip", &ActionPlayClipSFX::clip); }

void ActionPlayClipSFX::Execute() {
  // A clip the loader could not find was reported with the file and field
  // already; an unset clip is a silent step by design.
  if (!clip) return;
  if (SFXPlayer* player = SFXPlayer::Instance())
    player->PlayOneShot(clip.get(), 1);
  else
    Platform::Log::Warning("ActionPlayClipSFX on {0}: no effect player in the loaded scenes; \"{1}\" is not played",
                           gameObject()->Path(), clip.name());
}

}  // namespace Audio
