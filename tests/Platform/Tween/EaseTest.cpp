/*
 * Checks the easing curves at fixed points and the ease a tween gets when none is set.
 */
#include <gtest/gtest.h>

#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tweens.h"
#include "TweenFixture.h"

namespace {

using Platform::Ease;
using Platform::EvaluateEase;

TEST(TweenEase, ValuesAtQuarterPoints) {
  struct Row {
    Ease ease;
    const char* name;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
  };
  const Row rows[] = {
      {Ease::Linear, "Linear", {0, 0.25f, 0.5f, 0.75f, 1}},
      {Ease::InQuad, "InQuad", {0, 0.0625f, 0.25f, 0.5625f, 1}},
      {Ease::OutQuad, "OutQuad", {0, 0.4375f, 0.75f, 0.9375f, 1}},
      {Ease::InOutQuad, "InOutQuad", {0, 0.125f, 0.5f, 0.875f, 1}},
      {Ease::InOutSine, "InOutSine", {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
      {Ease::OutBack, "OutBack", {0, 0.8174097f, 1.0876975f, 1.0641366f, 1}},
  };
  for (const Row& row : rows)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(EvaluateEase(row.ease, i * 0.25f), row.at[i], 1e-5f) << row.name << " at " << i * 0.25f;
}

TEST(TweenEase, OutBackOvershootsByAboutTenPercent) {
  float peak = 0;
  // The peak, near t = 0.58, falls between the quarter points tested above, so the curve is
  // sampled in steps of 0.001.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

class TweenDefaultEase : public TweenFixture {};

TEST_F(TweenDefaultEase, IsOutQuad) {
  float value = 0;
  Platform::TweenManager::Get().To<float>(
      nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, 1);
  // Thirty frames are half of the 1 s duration, where OutQuad gives 1 - (1 - 0.5)^2 = 0.75; a
  // linear tween would be at 0.5.
  engine.Run(30, kFrame);
  EXPECT_NEAR(value, 0.75f, 1e-4f);
}

}  // namespace
