/*
 * Checks fades frame by frame: a fade sets its start alpha at once, reaches its end value on the
 * exact frame its time is up, and then runs the action. The object's active state follows the
 * alpha, so a fade that ends at zero switches its object off. The header test applies the same
 * rules to a text label.
 */
#include <gtest/gtest.h>

#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/UI/Text.h"
#include "Presentation/FadeController.h"
#include "Presentation/HeaderController.h"

using Presentation::FadeController;

namespace {

struct FadeTest : StoryUi::Fixture {
  FadeTest() {
    Platform::GameObject* go = Rect("Fade", Canvas("Top"), {540, 960}, {1080, 1920});
    image = go->AddComponent<Platform::Image>();
    image->SetColor({0.1f, 0.2f, 0.3f, 1});
    fade = go->AddComponent<FadeController>();
  }
  bool Active() const { return fade->gameObject()->activeSelf(); }

  Platform::Image* image = nullptr;
  FadeController* fade = nullptr;
  int actions = 0;
};

}  // namespace

TEST_F(FadeTest, FadeShowEndsOpaqueAfterItsTimeAndThenRunsTheAction) {
  // The fixture leaves the object active and opaque, so it is hidden first to prove that FadeShow
  // activates it.
  fade->Hide();
  fade->FadeShow(1, [this] { ++actions; });
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(image->alpha(), 0);
  // 1 s is 60 frames: after 59 the fade is still short of opaque, and the 60th ends it.
  Frames(59);
  EXPECT_EQ(actions, 0);
  EXPECT_LT(image->alpha(), 1);
  Frames(1);
  EXPECT_EQ(actions, 1);
  EXPECT_FLOAT_EQ(image->alpha(), 1);
  EXPECT_TRUE(Active());
  // Only alpha is the code's: the colour stays as authored.
  EXPECT_FLOAT_EQ(image->color().r, 0.1f);
  EXPECT_FLOAT_EQ(image->color().b, 0.3f);
}

TEST_F(FadeTest, FadeHideOfATransparentFadeStillRunsAndDeactivatesBeforeTheAction) {
  fade->SetFade(0);
  EXPECT_FALSE(Active());
  bool activeInAction = true;
  fade->FadeHide(0.5f, [this, &activeInAction] {
    activeInAction = Active();
    ++actions;
  });
  // The fade is already transparent and inactive, yet it is switched on again and runs its full 30
  // frames, so the action is not called early.
  EXPECT_TRUE(Active());
  Frames(29);
  EXPECT_TRUE(Active());
  Frames(1);
  EXPECT_FALSE(Active());
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(activeInAction);
}

TEST_F(FadeTest, LiteFadeShowWithoutTimeSetsTheValueAtOnce) {
  // With a time of 0 the target alpha is set directly and the returned handle is empty. The action
  // is not called, neither at once nor in the following frames.
  Platform::TweenHandle tween = fade->LiteFadeShow(1, 0, 0, [this] { ++actions; });
  EXPECT_FALSE(tween);
  EXPECT_FALSE(Active());
  EXPECT_FLOAT_EQ(image->alpha(), 0);
  Frames(2);
  EXPECT_EQ(actions, 0);
}

TEST_F(FadeTest, LiteFadeShowStaysActiveAtAPartialAlphaAndHidesOnlyAtZero) {
  Platform::TweenHandle tween = fade->LiteFadeShow(0, 0.5f, 1, [this] { ++actions; });
  EXPECT_TRUE(tween.IsActive());
  Frames(60);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
  EXPECT_EQ(actions, 1);

  // 0.25 s is 15 frames. This end value is zero, so the object is switched off, unlike after the
  // fade to 0.5.
  fade->LiteFadeShow(0.5f, 0, 0.25f);
  Frames(15);
  EXPECT_FALSE(Active());
}

TEST_F(FadeTest, SetFadeShowsTheObjectExactlyWhenNotZero) {
  fade->SetFade(0.3f);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(image->alpha(), 0.3f);
  fade->SetFade(0);
  EXPECT_FALSE(Active());
}

TEST_F(FadeTest, TheHeaderFadesItsLabelInAndHidesWhenFadedOut) {
  Platform::GameObject* go = Rect("Header", Canvas("Top2"), {540, 1500}, {900, 200});
  auto* label = go->AddComponent<Platform::Text>();
  auto* header = go->AddComponent<Presentation::HeaderController>();
  header->Hide();

  header->FadeShow("Chapter 1", 0.5f);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(label->text(), "Chapter 1");
  EXPECT_FLOAT_EQ(label->alpha(), 0);
  Frames(30);
  EXPECT_FLOAT_EQ(label->alpha(), 1);

  header->FadeHide(0.5f);
  Frames(29);
  EXPECT_TRUE(go->activeSelf());
  Frames(1);
  EXPECT_FALSE(go->activeSelf());
}
