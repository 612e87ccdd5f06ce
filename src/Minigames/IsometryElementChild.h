#pragma once
// A part of an IsometryElement (a shadow, a hat) that stays a fixed number
// of orders in front of or behind it.
#include "Platform/Core/Behaviour.h"

namespace Minigames {

class IsometryElement;

class IsometryElementChild : public Platform::Behaviour {
  PLATFORM_OBJECT(IsometryElementChild, Platform::Behaviour)

 public:
  int additionalOrder = 0;

  void IsometryElementSortingOrderChanged(IsometryElement* element);
};

}  // namespace Minigames
