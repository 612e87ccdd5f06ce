#pragma once
// Brings `targetTransform` in front of its siblings (last in their order),
// when a button or an animation event calls SetSiblingIndexMaximum.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace ObjectsExtensionMethods {

class SiblingIndexMaximizator : public Platform::Behaviour {
  PLATFORM_OBJECT(SiblingIndexMaximizator, Platform::Behaviour)

 public:
  Platform::Ref<Platform::Transform> targetTransform;

  void SetSiblingIndexMaximum();
};

}  // namespace ObjectsExtensionMethods
