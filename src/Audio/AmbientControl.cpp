/*
 * Hands the scene's clip to the ambient player, directly from Start or by a delayed call.
 */
#include "Audio/AmbientControl.h"

#include "Audio/AmbientPlayer.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Audio {

REGISTER_TYPE(AmbientControl) {
  type.Field("ambientClip", &AmbientControl::ambientClip)
      .Field("delay", &AmbientControl::delay)
      .Method("SetAmbient", &AmbientControl::SetAmbient);
}

void AmbientControl::Start() {
  if (delay == 0)
    SetAmbient();
  else
    Invoke("SetAmbient", delay);
}

void AmbientControl::SetAmbient() {
  // Looked up at the moment of the call, since the player may change during the delay.
  AmbientPlayer* player = AmbientPlayer::Instance();
  if (!player) {
    Platform::Log::Warning(
        "AmbientControl on {0}: no ambient player in the loaded scenes; the ambient sound is not set",
        gameObject()->Path());
    return;
  }
  player->SetAmbient(ambientClip.get());
}

}  // namespace Audio
