#pragma once
// Turns an item upright under its (new) parent. The scene binds
// OnItemSetPosition / OnItemMove.
#include "Platform/Core/Behaviour.h"

namespace Minigames {

class ItemToParentRotator : public Platform::Behaviour {
  PLATFORM_OBJECT(ItemToParentRotator, Platform::Behaviour)

 public:
  float movingTime = 0.5f;

  void OnItemSetPosition();
  void OnItemMove();
};

}  // namespace Minigames
