#pragma once
// A number label that counts to a new value: up after `delay` seconds, down
// at once, at least 20 units a second and never longer than a second, with
// the "clock" effect in every frame that it moves. A new value during a
// count counts on from where the label stands.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"
#include "Platform/UI/Text.h"

namespace Economy {

class TextCounterDisplay : public Platform::Behaviour {
  PLATFORM_OBJECT(TextCounterDisplay, Platform::Behaviour)

 public:
  static constexpr float minFillSpeed = 20;
  static constexpr const char* counterSFX = "clock";

  // Counts to `counter`. On an inactive object (no routine can run) the
  // label takes the value at once.
  void DisplayDigitalValue(int counter);
  // Shows `counter` at once.
  void SetTextValue(int counter);

  bool IsCounting() const { return playCoroutine.IsRunning(); }

  Platform::Ref<Platform::Text> textCounter;
  float delay = 0;
  float fillSpeed = minFillSpeed;
  float currentLevel = 0;
  float requeredLevel = 0;
  Platform::RoutineHandle playCoroutine;

 protected:
  void Awake() override;

 private:
  Platform::Routine Counting();
  void Redraw();

  double level_ = 0;  // what currentLevel shows, without float rounding
  double target_ = 0;
};

}  // namespace Economy
