/*
 * Shifts one transform by the change in another's local position. Awake takes the starting
 * position and picks the transform to move; Update compares against the last position it acted on.
 */
#include "ObjectsExtensionMethods/TransformReceiver.h"

#include "Platform/Core/GameObject.h"

namespace ObjectsExtensionMethods {

namespace {
constexpr float kMoved = 9.99999944e-11f;  // squared distance
}

REGISTER_TYPE(TransformReceiver) {
  type.Field("targetTransform", &TransformReceiver::targetTransform)
      .Field("moveTransform", &TransformReceiver::moveTransform)
      .Field("isActiveReceive", &TransformReceiver::isActiveReceive)
      .Field("X_Receive", &TransformReceiver::X_Receive)
      .Field("Y_Receive", &TransformReceiver::Y_Receive);
}

void TransformReceiver::Awake() {
  if (const Platform::Transform* target = targetTransform.get()) lastPosition = target->localPosition();
  movedTransform = moveTransform ? moveTransform.get() : transform();
}

void TransformReceiver::Update() {
  const Platform::Transform* target = targetTransform.get();
  Platform::Transform* moved = movedTransform.get();
  if (!target || !moved) return;
  // Comes before the movement test, so the flag is mirrored even while the target stands still.
  if (isActiveReceive) moved->gameObject()->SetActive(target->gameObject()->activeSelf());
  const Platform::Vector3 now = target->localPosition();
  const Platform::Vector3 delta = now - lastPosition;
  // Returning without updating lastPosition lets very small movements add up until they pass the
  // threshold.
  if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z < kMoved) return;
  Platform::Vector3 p = moved->localPosition();
  if (X_Receive) p.x += delta.x;
  if (Y_Receive) p.y += delta.y;
  moved->SetLocalPosition(p);
  // Stores all axes, so switching an axis on later does not replay its earlier movement.
  lastPosition = now;
}

}  // namespace ObjectsExtensionMethods
