/*
 * Computes the factor from reference units to device pixels, from the current Screen or from a
 * given size, through one static formula that Canvas also uses when it has no scaler.
 */
#include "Platform/UI/CanvasScaler.h"

#include <cmath>

#include "Platform/UI/Screen.h"

namespace Platform {

REGISTER_TYPE(CanvasScaler) {
  type.Property(
          "referenceResolution", [](const CanvasScaler& s) { return s.referenceResolution(); },
          [](CanvasScaler& s, Vector2 v) { s.SetReferenceResolution(v); })
      .Property(
          "matchWidthOrHeight", [](const CanvasScaler& s) { return s.matchWidthOrHeight(); },
          [](CanvasScaler& s, float v) { s.SetMatchWidthOrHeight(v); });
}

float CanvasScaler::scaleFactor() const {
  return scaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float CanvasScaler::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
  // Keeps zero and negative sizes away from the logarithms; the negated form catches NaN too.
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  // With screen 2160 x 1920, reference 1080 x 1920 and match 0.5, the logs are 1 and 0, the blend
  // is 0.5 and the factor about 1.41.
  return std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(match)));
}

}  // namespace Platform
