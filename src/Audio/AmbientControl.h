#pragma once
// A scene's ambient sound: handed to the ambient player before the first
// frame, or `delay` seconds later (a delayed call of SetAmbient).
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Resources/AssetRef.h"

namespace Audio {

class AmbientControl : public Platform::Behaviour {
  PLATFORM_OBJECT(AmbientControl, Platform::Behaviour)

 public:
  // AmbientPlayer::Instance()->SetAmbient(ambientClip); none fades out.
  void SetAmbient();

  Platform::AssetRef<Platform::AudioClip> ambientClip;
  float delay = 0;

 protected:
  void Start() override;
};

}  // namespace Audio
