#pragma once
// Painter's order for a pseudo-3D scene: every frame its elements are
// sorted by world y, highest first, and numbered from baseOrder, so what
// stands lower on the screen is drawn in front.
#include <vector>

#include "Minigames/IsometryElement.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"

namespace Minigames {

class IsometryOrderer : public Platform::Behaviour {
  PLATFORM_OBJECT(IsometryOrderer, Platform::Behaviour)

 public:
  std::vector<Platform::Ref<IsometryElement>> elements;
  int baseOrder = 0;

  // Sorts and numbers the elements (what each frame does).
  void Order();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Minigames
