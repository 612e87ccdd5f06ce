#pragma once
// On the expanding circle: the win marks show how many targets the circle
// touches at this moment (count is the index of the last filled mark).
#include "Minigames/WinsIndicator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Physics2D/Collider2D.h"

namespace Minigames {

class ColliderCollisionCounter : public Platform::Behaviour {
  PLATFORM_OBJECT(ColliderCollisionCounter, Platform::Behaviour)

 public:
  Platform::Ref<WinsIndicator> winsIndicatorController;
  int count = -1;

  void OnTriggerEnter2D(Platform::Collider2D* other);
  void OnTriggerExit2D(Platform::Collider2D* other);
};

}  // namespace Minigames
