/*
 * Fixes the curve's four points at launch, then blends them per axis with the cubic Bezier
 * weights.
 */
#include "ObjectsExtensionMethods/BezierMover.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(BezierMover) {
  type.Field("delta0Handle", &BezierMover::delta0Handle).Field("delta1Handle", &BezierMover::delta1Handle);
}

void BezierMover::Launch() {
  x0 = startValue.x;
  y0 = startValue.y;
  x1 = finalValue.x;
  y1 = finalValue.y;
  xH0 = startValue.x + delta0Handle.x;
  yH0 = startValue.y + delta0Handle.y;
  xH1 = finalValue.x + delta1Handle.x;
  yH1 = finalValue.y + delta1Handle.y;
  Changer::Launch();
}

void BezierMover::RecalcValue() {
  // At changingTime 1 of requiredTime 2, t is 0.5 and a, b, c, d are 0.125, 0.375, 0.375 and
  // 0.125, which sum to 1.
  const float t = changingTime / requiredTime;
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
  Value = {a * x0 + b * xH0 + c * xH1 + d * x1, a * y0 + b * yH0 + c * yH1 + d * y1};
}

}  // namespace ObjectsExtensionMethods
