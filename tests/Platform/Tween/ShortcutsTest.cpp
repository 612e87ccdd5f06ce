/*
 * Checks the one-line tweens for scale, jumps, moves, fades and colour on real objects. The tests
 * read the property back from its component while the frames run or once they are over. End values
 * must match exactly, and a tolerance is left for some values on the way. With 1/60 s frames, 30
 * frames are 0.5 s.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "TweenFixture.h"

namespace {

using namespace Platform;

class TweenShortcuts : public TweenFixture {};

TEST_F(TweenShortcuts, PunchScaleSwingsBothWaysAndReturnsExactlyToTheStart) {
  struct Case {
    float elasticity;
    bool goesBelow;
  };
  for (Case c : {Case{1, true}, Case{0, false}}) {
    auto* go = GameObject::Create("Tile");
    // The start scale of 2 rather than 1 shows that the punch is added to the scale the object
    // already has.
    go->transform()->SetLocalScale({2, 2, 2});
    bool done = false;
    Tweens::DOPunchScale(go->transform(), {0.3f, 0.3f, 0.3f}, 0.5f, 10, c.elasticity).OnComplete([&] { done = true; });
    float highest = 2, lowest = 2;
    while (!done) {
      engine.Step(kFrame);
      highest = std::max(highest, go->transform()->localScale().x);
      lowest = std::min(lowest, go->transform()->localScale().x);
    }
    EXPECT_GT(highest, 2.2f);
    // With elasticity 1 the scale swings below its start; with 0 it does not, and the 0.01 margin
    // keeps rounding from counting as a swing.
    EXPECT_EQ(lowest < 1.99f, c.goesBelow) << "elasticity " << c.elasticity << " lowest " << lowest;
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
  }
}

TEST_F(TweenShortcuts, JumpArcsOverTheStraightMoveAndEndsAtTheEnd) {
  auto* go = GameObject::Create("Coin");
  go->transform()->SetLocalPosition({0, 1, 0});
  const Vector3 end{10, 3, 0};
  bool done = false;
  // Two jumps in 1 s make arcs of 0.5 s each, so the tops lie at 0.25 and 0.75 s and the landing
  // between them at 0.5 s.
  Tweens::DOLocalJump(go->transform(), end, 2, 2, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  engine.Run(15, kFrame);  // top of the first arc: straight y 1.5, plus 2
  EXPECT_NEAR(go->transform()->localPosition().y, 3.5f, 1e-3f);
  EXPECT_NEAR(go->transform()->localPosition().x, 2.5f, 1e-3f);
  engine.Run(15, kFrame);  // between the arcs: on the straight line
  EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-3f);
  engine.Run(30, kFrame);
  EXPECT_TRUE(done);
  EXPECT_EQ(go->transform()->localPosition(), end);
}

TEST_F(TweenShortcuts, SingleAxisMovesRunTogether) {
  auto* go = GameObject::Create("Panel");
  go->UseRectTransform();
  auto* rect = static_cast<RectTransform*>(go->transform());
  rect->SetAnchoredPosition({1, 2});
  Tweens::DOAnchorPosX(rect, 50, 0.5f);
  // Both tweens write the same anchored position, so each must leave the other axis alone; y ends
  // at 0.25 s while x runs on.
  Tweens::DOAnchorPosY(rect, -20, 0.25f);
  auto* other = GameObject::Create("Other");
  Tweens::DOLocalMoveX(other->transform(), 4, 0.5f);
  Tweens::DOLocalMoveY(other->transform(), 5, 0.5f);
  Tweens::DOScale(other->transform(), 3.0f, 0.5f);
  engine.Run(30, kFrame);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(50, -20));
  EXPECT_EQ(other->transform()->localPosition(), Vector3(4, 5, 0));
  EXPECT_EQ(other->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenShortcuts, FadesChangeOnlyAlphaOrVolume) {
  auto* go = GameObject::Create("Fade");
  go->UseRectTransform();
  auto* image = go->AddComponent<Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1});
  auto* group = go->AddComponent<CanvasGroup>();
  auto* source = go->AddComponent<AudioSource>();
  // Linear, so that half the time is half the alpha; the other fades are only checked at their
  // end.
  Tweens::DOFade(image, 0, 0.5f).SetEase(Ease::Linear);
  Tweens::DOFade(group, 0.25f, 0.5f);
  Tweens::DOFade(source, 0.1f, 0.5f);
  engine.Run(15, kFrame);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
  EXPECT_EQ(image->color().WithAlpha(1), Color(0.2f, 0.4f, 0.6f, 1));
  engine.Run(15, kFrame);
  EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_EQ(group->alpha(), 0.25f);
  EXPECT_EQ(source->volume(), 0.1f);

  Tweens::DOColor(image, Color(1, 0, 0, 1), 0.5f);
  engine.Run(30, kFrame);
  EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
}

}  // namespace
