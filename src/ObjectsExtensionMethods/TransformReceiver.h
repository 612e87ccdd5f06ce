#pragma once
// Copies another object's movement: every frame the moved transform (its
// own, unless `moveTransform` is set) is shifted by how far the target's
// local position moved since the last frame, on the axes asked for (z is
// never copied), and, with `isActiveReceive`, the moved object takes the
// target's own active flag. A target standing still only mirrors the flag.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace ObjectsExtensionMethods {

class TransformReceiver : public Platform::Behaviour {
  PLATFORM_OBJECT(TransformReceiver, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Transform> targetTransform;
  Platform::Ref<Platform::Transform> moveTransform;
  bool isActiveReceive = false;
  bool X_Receive = true;
  bool Y_Receive = true;
  Platform::Vector3 lastPosition;
  Platform::Ref<Platform::Transform> movedTransform;

  void Awake() override;
  void Update() override;
};

}  // namespace ObjectsExtensionMethods
