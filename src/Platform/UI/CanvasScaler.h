#pragma once
// Scales a root canvas to the screen: the scale factor blends the width and
// height ratios of the screen to the reference resolution in log space, so
// 0 matches the width, 1 the height, and 0.5 splits the difference evenly.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"

namespace Platform {

class CanvasScaler : public Behaviour {
  PLATFORM_OBJECT(CanvasScaler, Behaviour)

 public:
  static constexpr Vector2 kDefaultReference{1080, 1920};
  static constexpr float kDefaultMatch = 0;

  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 v) { referenceResolution_ = v; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float v) { match_ = Mathf::Clamp01(v); }

  // For the current Screen size.
  float scaleFactor() const;
  float scaleFactor(Vector2 screenSize) const { return ScaleFactorFor(screenSize, referenceResolution_, match_); }
  // 1 for sizes that are not positive.
  static float ScaleFactorFor(Vector2 screenSize, Vector2 reference, float match);

 private:
  Vector2 referenceResolution_ = kDefaultReference;
  float match_ = kDefaultMatch;
};

}  // namespace Platform
