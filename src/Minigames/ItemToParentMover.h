#pragma once
// Brings an item home to its (new) parent along a curve, drawn above the
// rest while it travels. The scene binds OnItemSetPosition / OnItemMove.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"

namespace Minigames {

class ItemToParentMover : public Platform::Behaviour {
  PLATFORM_OBJECT(ItemToParentMover, Platform::Behaviour)

 public:
  float movingTime = 0.5f;
  int additionalSortingOrder = 100;
  bool stopSoundOnFinish = false;
  Platform::Vector2 delta0Handle;
  Platform::Vector2 delta1Handle;

  void OnItemSetPosition();
  void OnItemMove();
  void OnItemStopped();

 private:
  void AddSortingOrder(int delta);
  bool raised_ = false;
};

}  // namespace Minigames
