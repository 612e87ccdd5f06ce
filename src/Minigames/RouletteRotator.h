#pragma once
// A wheel that spins up while it runs and, once stopped, coasts with a
// deceleration drawn at the stop; when it stands still it reports its angle
// upwards ("OnStopRouletteRotator").
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"

namespace Minigames {

class RouletteRotator : public Platform::Behaviour {
  PLATFORM_OBJECT(RouletteRotator, Platform::Behaviour)

 public:
  static constexpr const char* stopMessage = "OnStopRouletteRotator";

  float speed = 10;
  float offsetStart = 0.2f;
  float offsetFinish = 0.05f;
  Platform::Ref<Platform::AudioSource> audioSource;
  bool isProccesing = false;
  bool isFinisProccesing = false;
  float jump = 0;
  float randomFinish = 0;

  void StartRotator();
  void StopRotator();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Minigames
