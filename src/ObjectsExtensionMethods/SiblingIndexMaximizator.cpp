/*
 * Moves the referenced transform to the end of its sibling order on request, through the method
 * registered by name.
 */
#include "ObjectsExtensionMethods/SiblingIndexMaximizator.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(SiblingIndexMaximizator) {
  type.Field("targetTransform", &SiblingIndexMaximizator::targetTransform)
      .Method("SetSiblingIndexMaximum", &SiblingIndexMaximizator::SetSiblingIndexMaximum);
}

void SiblingIndexMaximizator::SetSiblingIndexMaximum() {
  Platform::Transform* target = targetTransform.get();
  // With no target set, the error names this object's path and the order stays unchanged.
  if (!target) {
    Platform::Log::Error("SiblingIndexMaximizator on {0} has no targetTransform", gameObject()->Path());
    return;
  }
  target->SetAsLastSibling();
}

}  // namespace ObjectsExtensionMethods
