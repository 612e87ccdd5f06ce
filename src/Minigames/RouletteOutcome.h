#pragma once
// The roulette scene's own rules: one button spins the wheel and then stops
// it; where the wheel comes to rest (the sector under the pointer at the
// top) becomes a story flag, its caption shows, and the scene fades back to
// the story, which branches on the flag.
#include <string>

#include "Minigames/RouletteRotator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"
#include "Presentation/FadeController.h"

namespace Minigames {

class RouletteOutcome : public Platform::Behaviour {
  PLATFORM_OBJECT(RouletteOutcome, Platform::Behaviour)

 public:
  static constexpr float fadeTime = 1.0f;

  Platform::Ref<RouletteRotator> rotator;
  Platform::Ref<Platform::Text> buttonLabel;
  std::string spinKey = "PUZZLE_SPIN";
  std::string stopKey = "PUZZLE_STOP";
  int sectors = 8;
  // Sectors take the flag values 0 .. branches - 1 in turn, clockwise from
  // the one that starts under the pointer.
  int branches = 2;
  std::string triggerID;
  Platform::Ref<Platform::Text> resultLabel;
  std::string resultKeyPrefix = "PUZZLE_LANTERN_";
  float exitDelay = 1.5f;
  Platform::Ref<Presentation::FadeController> fade;

  void OnSpinButton();
  void OnStopRouletteRotator(float angle);
  void OnExitScene();

  // The sector under the top pointer for a wheel at this local angle.
  static int SectorAt(float angle, int sectors);
  // -1 until the wheel has stopped.
  int Result() const { return result_; }

 protected:
  void Start() override;

 private:
  int result_ = -1;
  bool exiting_ = false;
};

}  // namespace Minigames
