/*
 * Computes each easing curve by a closed formula without clamping, so progress outside 0..1
 * follows the same formula.
 */
#include "Platform/Tween/Ease.h"

#include <cmath>

namespace Platform {

float EvaluateEase(Ease ease, float t) {
  constexpr float kPi = 3.14159265358979323846f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      float u = t - 1;
      // u runs from -1 to 0; halfway, at u = -0.5, the result is already about 1.088.
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
  }
  return t;
}

}  // namespace Platform
