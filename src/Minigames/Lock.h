#pragma once
// The exit button of a puzzle scene: opens the exit dialog (skip for a key,
// or leave to the main menu).
#include "Platform/Core/Behaviour.h"

namespace Minigames {

class Lock : public Platform::Behaviour {
  PLATFORM_OBJECT(Lock, Platform::Behaviour)

 public:
  void OnExitButtonClick();
};

}  // namespace Minigames
