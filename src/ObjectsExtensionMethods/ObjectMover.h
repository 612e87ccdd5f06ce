#pragma once
// Tweens its object's local position to `targetPosition` and back to where
// it stood before its first frame, on request (buttons, animation events
// and callback lists call MoveToTarget and MoveToStart by name). The way
// back can wait `delayToStart` seconds of scaled time.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"

namespace ObjectsExtensionMethods {

class ObjectMover : public Platform::Behaviour {
  PLATFORM_OBJECT(ObjectMover, Platform::Behaviour)

 public:
  Platform::Vector3 targetPosition;
  float duration = 1;
  float delayToStart = 0;
  Platform::Vector3 startPosition;  // recorded before the first frame

  void MoveToTarget();
  void MoveToStart();
  void DelayMoveToStart();

  void Start() override;
};

}  // namespace ObjectsExtensionMethods
