#pragma once
// A sprite of a pseudo-3D scene whose drawing order its IsometryOrderer sets
// from its height on screen. A change of order is broadcast to the object
// and everything below it, so attached parts can follow.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/SpriteRenderer.h"

namespace Minigames {

class IsometryElement : public Platform::Behaviour {
  PLATFORM_OBJECT(IsometryElement, Platform::Behaviour)

 public:
  static constexpr const char* orderChangedMessage = "IsometryElementSortingOrderChanged";

  Platform::Ref<Platform::SpriteRenderer> _renderer;

  int Order() const;
  void SetOrder(int value);
  // Negated comparison of the world y values: higher elements sort first.
  int CompareTo(const IsometryElement& other) const;

 protected:
  void Awake() override;
};

}  // namespace Minigames
