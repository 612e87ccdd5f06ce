#pragma once
// Easing curves of tweens: progress 0..1 in, eased progress out.
namespace Platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack };

// OutBack overshoots past 1 (by about 10%) before settling, with the usual
// overshoot constant 1.70158. Every curve maps 0 to 0 and 1 to 1.
float EvaluateEase(Ease ease, float t);

}  // namespace Platform
