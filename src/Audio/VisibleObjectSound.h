#pragma once
// Plays its clip on a sound player from the pool "SoundPlayers" while its
// object is on screen, faded in and out. On screen: the object is active
// and what it draws (a sprite in the camera's view, a UI graphic inside its
// screen canvas) shows there; an object that draws nothing counts as on
// screen while it is active. The player is held only while on screen: when
// the object leaves the screen the player fades out and goes back to the
// pool by itself, and coming back takes a new one.
#include "Audio/PooledSoundPlayer.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Resources/AssetRef.h"

namespace Audio {

class VisibleObjectSound : public Platform::Behaviour {
  PLATFORM_OBJECT(VisibleObjectSound, Platform::Behaviour)

 public:
  static constexpr const char* soundPlayersPool = "SoundPlayers";

  Platform::AssetRef<Platform::AudioClip> clip;
  float volumeUpDuration = 1;
  float volumeDownDuration = 1;
  Platform::Ref<PooledSoundPlayer> soundPlayer;

  void OnBecameVisible();
  void OnBecameInvisible();
  bool IsOnScreen() const;

  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool visible_ = false;
};

}  // namespace Audio
