#pragma once
// Headless driving of hidden-object scenes: where to tap an item so that the
// tap counts for it, as a finger would find it (an opaque pixel of its
// picture whose tap the scene hands to this item and no other). The snapshot
// field `hiddenObjects`, autoplay and the script command `tap-item` use it.
#include <optional>

#include "Platform/Core/Math.h"

namespace Platform {
class GameObject;
}

namespace HiddenObjects {

class HOObject;

class HOAutomation {
 public:
  // The object a tap at `point` (reference space) reaches with the
  // alpha-test click message, or null.
  static Platform::GameObject* ReceiverAt(Platform::Vector2 point);
  // A point whose tap counts for `item`; none when it is not tappable or
  // every opaque pixel of it is covered.
  static std::optional<Platform::Vector2> TapPoint(HOObject& item);
};

}  // namespace HiddenObjects
