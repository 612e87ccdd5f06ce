#pragma once
// A radial refill on a puzzle piece's image: when the piece arrives on its
// target ("OnArrivedToTarget") the image empties and ignores taps, waits
// `delay`, then fills over `time` seconds and takes taps again.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"
#include "Platform/UI/Image.h"

namespace Economy {

class AmountChecker : public Platform::Behaviour {
  PLATFORM_OBJECT(AmountChecker, Platform::Behaviour)

 public:
  void OnArrivedToTarget();

  float time = 0;
  float delay = 0;
  Platform::Ref<Platform::Image> image;

 protected:
  void Awake() override;

 private:
  Platform::Routine Refill();
  Platform::RoutineHandle refill_;
};

}  // namespace Economy
