#pragma once
// The bonus that a right answer sends up from its button: it rises, fades
// and removes itself.
#include "Platform/Core/Behaviour.h"

namespace Minigames {

class BonusFly : public Platform::Behaviour {
  PLATFORM_OBJECT(BonusFly, Platform::Behaviour)

 public:
  float rise = 140;  // reference pixels
  float duration = 0.6f;

 protected:
  void Start() override;
};

}  // namespace Minigames
