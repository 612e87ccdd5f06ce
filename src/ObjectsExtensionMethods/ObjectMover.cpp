/*
 * Tweens the local position between a set target and the position read once in Start. MoveToStart
 * either waits through Invoke or goes straight to DelayMoveToStart, which starts the tween itself.
 */
#include "ObjectsExtensionMethods/ObjectMover.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/Tweens.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(ObjectMover) {
  type.Field("targetPosition", &ObjectMover::targetPosition)
      .Field("duration", &ObjectMover::duration)
      .Field("delayToStart", &ObjectMover::delayToStart)
      .Method("MoveToTarget", &ObjectMover::MoveToTarget)
      .Method("MoveToStart", &ObjectMover::MoveToStart)
      .Method("DelayMoveToStart", &ObjectMover::DelayMoveToStart);
}

void ObjectMover::Start() { startPosition = transform()->localPosition(); }

void ObjectMover::MoveToTarget() { Platform::Tweens::DOLocalMove(transform(), targetPosition, duration); }

void ObjectMover::MoveToStart() {
  // Invoke finds the method by name, so this string and the name registered above must change
  // together.
  if (delayToStart != 0)
    Invoke("DelayMoveToStart", delayToStart);
  else
    DelayMoveToStart();
}

void ObjectMover::DelayMoveToStart() { Platform::Tweens::DOLocalMove(transform(), startPosition, duration); }

}  // namespace ObjectsExtensionMethods
