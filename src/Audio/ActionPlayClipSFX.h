#pragma once
// Story step: plays its own clip through the effect player and goes on at
// once.
#include "GameLogic/Action.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Resources/AssetRef.h"

namespace Audio {

class ActionPlayClipSFX : public GameLogic::Action {
  PLATFORM_OBJECT(ActionPlayClipSFX, GameLogic::Action)

 public:
  Platform::AssetRef<Platform::AudioClip> clip;

  void Execute() override;
};

}  // namespace Audio
