#pragma once
// The expanding circle: each tap makes the circle grow for a while and then
// shrink away; touching enough targets at once fills the last win mark and
// ends the scene. Growth and shrinking are per frame, as the scenes were
// tuned; only the growth's length is in seconds.
#include "Minigames/WinsIndicator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Routines/Routine.h"
#include "Presentation/FadeController.h"

namespace Minigames {

class Neurons : public Platform::Behaviour {
  PLATFORM_OBJECT(Neurons, Platform::Behaviour)

 public:
  static constexpr float fadeTime = 2.0f;

  Platform::Ref<Platform::Transform> magnityder;
  float speed_expansion = 0.02f;
  float time_expansion = 0.5f;
  // Serialised as "speed_сontraction" (its fourth letter is Cyrillic).
  float speed_contraction = 0.01f;
  float max_expansion = 5;
  Platform::Ref<WinsIndicator> winsIndicatorController;
  int numberOfWins = 20;
  Platform::Ref<Presentation::FadeController> fade;
  Platform::RoutineHandle startCoroutine;

  void OnClickButton();
  bool IsGrowing() const { return startCoroutine.IsRunning(); }
  bool IsFinished() const { return finished_; }

 protected:
  void Start() override;

 private:
  Platform::Routine Expansion();
  void OnLevelComplete();
  bool finished_ = false;
};

}  // namespace Minigames
