#pragma once
// Turns its object about z from startValue to finalValue (degrees), in
// world space or relative to its parent, the short or the long way as
// rotateClockwise says: a clockwise turn travels a non-positive number of
// degrees, a counter-clockwise one a non-negative number. The last step sets
// finalValue exactly (which may jump by a whole turn, -10 to 350: the same
// orientation) and finishes.
#include "ObjectsExtensionMethods/Changer.h"

namespace ObjectsExtensionMethods {

class Rotator : public Changer {
  PLATFORM_OBJECT(Rotator, Changer)

 public:
  float Value = 0;
  float startValue = 0;
  float finalValue = 0;
  bool worldSpace = false;
  bool rotateClockwise = true;
  float angleDistance = 0;  // signed degrees to travel, from the launch

  // Signed degrees from angle2 to angle1 in the given direction.
  static float GetAngleDistance(float angle1, float angle2, bool rotateClockwise);

  void Launch() override;
  void Update() override;
};

}  // namespace ObjectsExtensionMethods
