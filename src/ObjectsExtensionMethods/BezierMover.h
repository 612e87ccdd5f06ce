#pragma once
// A Mover along a cubic Bezier curve from startValue to finalValue, with
// control points at startValue + delta0Handle and finalValue + delta1Handle.
// The curve is taken at launch (later changes of the start and final fields
// do not bend a running move); time runs linearly along the curve's
// parameter. A MoveTo on an object with a BezierMover reuses it, so it
// curves with its last handles.
#include "ObjectsExtensionMethods/Mover.h"

namespace ObjectsExtensionMethods {

class BezierMover : public Mover {
  PLATFORM_OBJECT(BezierMover, Mover)

 public:
  Platform::Vector2 delta0Handle;
  Platform::Vector2 delta1Handle;
  float x0 = 0, y0 = 0;    // start
  float x1 = 0, y1 = 0;    // end
  float xH0 = 0, yH0 = 0;  // first control point
  float xH1 = 0, yH1 = 0;  // second control point

  void Launch() override;

 protected:
  void RecalcValue() override;
};

}  // namespace ObjectsExtensionMethods
