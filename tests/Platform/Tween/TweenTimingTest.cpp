/*
 * Checks on which frame a tween moves, completes or stops, and which callbacks that triggers. The
 * tests mainly tween plain floats, step 1/60 s frames and compare values, completion counts and
 * frame numbers. TweenManager makes tweens and finds them by target, a handle controls a single
 * one, and the time scale decides how far a frame moves those that do not use unscaled time. On
 * completion the end value is set first and OnComplete runs after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Tween/Tweens.h"
#include "TweenFixture.h"

namespace {

using namespace Platform;

class TweenTiming : public TweenFixture {
 protected:
  // A float tween on a plain value tied to `target`.
  TweenHandle FloatTween(float& value, float end, float duration, Object* target = nullptr) {
    // The tween reads and writes through this pointer, so the caller's variable must outlive it.
    float* v = &value;
    return TweenManager::Get().To<float>(
        target, [v] { return *v; }, [v](float x) { *v = x; }, end, duration);
  }
};

TEST_F(TweenTiming, CompletesOnTheFrameWhereTimeReachesTheDurationWithTheExactEndValue) {
  struct Case {
    float duration;
    int frame;
  };
  // The expected frame is duration * 60. Since 1/60 has no exact binary form, the added-up time is
  // only near the duration, yet completion may come neither a frame early nor a frame late. A
  // duration of 0 still takes one frame.
  for (Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{0.1f, 6}, Case{0.25f, 15}, Case{0.0f, 1}}) {
    // A new engine for each case, as the expected frame numbers count from 1.
    Engine fresh;
    fresh.Scenes().CreateScene("T");
    float value = 0.3f;
    int completions = 0;
    int completedFrame = -1;
    FloatTween(value, 0.7f, c.duration).OnComplete([&] {
      ++completions;
      completedFrame = static_cast<int>(Time::frameCount());
      EXPECT_EQ(value, 0.7f) << "the end value is set before OnComplete";
    });
    for (int i = 0; i < c.frame - 1; ++i) {
      fresh.Step(kFrame);
      ASSERT_EQ(completions, 0) << "duration " << c.duration << " completed early at frame " << i + 1;
    }
    // Completion belongs in the first of these 5 frames; the others would reveal a second one.
    fresh.Run(5, kFrame);
    EXPECT_EQ(completedFrame, c.frame) << "duration " << c.duration;
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.7f);
  }
}

TEST_F(TweenTiming, MadeDuringAFrameItFirstMovesInTheNextOneLikeARoutineWait) {
  auto* go = GameObject::Create("A");
  float value = 0;
  int madeIn = -1, completedIn = -1;
  engine.Run(3, kFrame);
  engine.AddPhaseHandler(FramePhase::Input, [&] {
    // The handler runs in each frame but may make only one tween.
    if (madeIn >= 0) return;
    madeIn = static_cast<int>(Time::frameCount());
    FloatTween(value, 1, 0.5f, go).OnComplete([&] { completedIn = static_cast<int>(Time::frameCount()); });
  });
  engine.Step(kFrame);
  EXPECT_EQ(value, 0) << "no movement in the frame it was made in";
  engine.Run(40, kFrame);
  // 0.5 s is 30 frames, counted from the frame after the one the tween was made in.
  EXPECT_EQ(completedIn, madeIn + 30);
}

TEST_F(TweenTiming, SameFrameCompletionsRunInCreationOrder) {
  std::vector<std::string> order;
  float a = 0, b = 0, c = 0;
  // Different durations and delays that all end at 0.5 s.
  FloatTween(c, 1, 0.5f).OnComplete([&] { order.push_back("first"); });
  // Delay and duration add up to the same 0.5 s; starting to move later does not change its turn.
  FloatTween(a, 1, 0.25f).SetDelay(0.25f).OnComplete([&] { order.push_back("second"); });
  FloatTween(b, 1, 0.5f).OnComplete([&] {
    order.push_back("third");
    // Made in a callback: runs from the next frame on, after the others.
    FloatTween(a, 2, 0.0f).OnComplete([&] { order.push_back("made in a callback"); });
  });
  engine.Run(30, kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
  // Even with a duration of 0 the new tween waits for this next frame.
  engine.Step(kFrame);
  EXPECT_EQ(order.back(), "made in a callback");
}

TEST_F(TweenTiming, KillWithoutCompletingLeavesTheValueAndRunsNothing) {
  float value = 0;
  int completions = 0;
  TweenHandle tween = FloatTween(value, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  engine.Run(30, kFrame);
  tween.Kill();
  const float stopped = value;
  EXPECT_NEAR(stopped, 0.5f, 1e-4f);
  engine.Run(60, kFrame);
  EXPECT_EQ(value, stopped);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Kill(true);  // a killed tween stays killed
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTiming, KillCompletingSetsTheEndValueAndRunsOnCompleteOnce) {
  float value = 0;
  int completions = 0;
  TweenHandle tween = FloatTween(value, 1, 1).SetDelay(5).OnComplete([&] {
    ++completions;
    EXPECT_EQ(value, 1.0f);
  });
  engine.Run(10, kFrame);
  tween.Kill(true);  // still in its delay: the start value is read now
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
  // 400 frames are over 6.6 s, more than the 5 s delay and 1 s duration, so a tween that survived
  // the kill would complete again.
  engine.Run(400, kFrame);
  EXPECT_EQ(completions, 1);

  // Complete() on an auto-kill tween, and Kill(true) from inside OnComplete.
  float other = 0;
  // Declared first, since the callback refers to it and kills it while Complete() is still
  // running; that must not start a second completion.
  TweenHandle second;
  second = FloatTween(other, 3, 1).OnComplete([&] {
    ++completions;
    second.Kill(true);
  });
  second.Complete();
  EXPECT_EQ(other, 3.0f);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTiming, KillByTargetReachesTweensInsideSequences) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  float va = 0, vb = 0, vs = 0;
  int completions = 0;
  FloatTween(va, 1, 1, a).OnComplete([&] { ++completions; });
  FloatTween(vb, 1, 1, b);
  Sequence seq = Tweens::NewSequence();
  seq.Append(FloatTween(vs, 1, 1, a).OnComplete([&] { ++completions; }));
  engine.Run(6, kFrame);
  // The count of 2 is the free tween on a and the one inside the sequence; b's tween goes on.
  EXPECT_EQ(TweenManager::Get().Kill(a, true), 2);
  EXPECT_EQ(va, 1.0f);
  EXPECT_EQ(vs, 1.0f);
  EXPECT_EQ(completions, 2);
  EXPECT_LT(vb, 1.0f);
  EXPECT_TRUE(TweenManager::Get().IsTweening(b));
  EXPECT_FALSE(TweenManager::Get().IsTweening(a));
}

TEST_F(TweenTiming, DestroyedTargetStopsTheTweenWithoutAnyCall) {
  auto* go = GameObject::Create("Mover");
  auto* child = GameObject::Create("Child", go->transform());
  int setterCalls = 0, completions = 0;
  Ref<Transform> t(child->transform());
  TweenHandle tween = TweenManager::Get().To<float>(
      child->transform(), [t] { return t->localPosition().x; },
      [&, t](float x) {
        ++setterCalls;
        t->SetLocalPosition({x, 0, 0});
      },
      10, 1);
  tween.OnComplete([&] { ++completions; });
  TweenHandle complete = Tweens::DOLocalMoveX(child->transform(), 5, 2).OnComplete([&] { ++completions; });
  engine.Run(10, kFrame);
  ASSERT_EQ(setterCalls, 10);

  // Destroying the parent marks only it; the child's tween stops in this
  // frame already, before the object is gone.
  engine.AddPhaseHandler(FramePhase::Input, [&] {
    // The handler runs in later frames too, so clearing go keeps the destruction to one.
    if (go) Destroy(go);
    go = nullptr;
  });
  engine.Step(kFrame);
  EXPECT_EQ(setterCalls, 10);
  complete.Kill(true);  // completing a tween of a gone target calls nothing
  engine.Run(100, kFrame);
  EXPECT_EQ(setterCalls, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(complete.IsActive());
}

TEST_F(TweenTiming, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  float scaled = 0, unscaled = 0;
  int scaledDone = 0, unscaledFrame = -1;
  FloatTween(scaled, 1, 0.5f).OnComplete([&] { ++scaledDone; });
  FloatTween(unscaled, 1, 0.5f).SetUpdate(true).OnComplete([&] {
    unscaledFrame = static_cast<int>(Time::frameCount());
  });
  Time::SetTimeScale(0);
  engine.Run(30, kFrame);
  EXPECT_EQ(unscaledFrame, 30);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(scaled, 0.0f);
  engine.Run(100, kFrame);
  EXPECT_EQ(scaledDone, 0);
  Time::SetTimeScale(2);
  // At scale 2 each frame counts 1/30 s, so 0.5 s takes 15 frames; the 130 paused frames added
  // nothing.
  EXPECT_EQ(FramesUntil([&] { return scaledDone == 1; }), 15);
}

TEST_F(TweenTiming, LoopsRestartFromTheStartValueAndCompleteOnce) {
  float value = 0;
  int completions = 0;
  TweenHandle tween = FloatTween(value, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
  engine.Run(45, kFrame);  // 0.75 s: half-way through the second run
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  // Three runs of 0.5 s are 90 frames, and 45 have passed.
  EXPECT_EQ(FramesUntil([&] { return completions > 0; }), 45);
  EXPECT_EQ(value, 1.0f);

  float forever = 0;
  TweenHandle endless = FloatTween(forever, 1, 0.1f).SetLoops(-1).OnComplete([&] { ++completions; });
  // 200 frames are 33 full runs of 0.1 s, none of which counts as a completion.
  engine.Run(200, kFrame);
  EXPECT_TRUE(endless.IsPlaying());
  endless.Kill();
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, WithoutAutoKillACompletedTweenStaysUntilKilledAndCanRestart) {
  float value = 0;
  int completions = 0;
  TweenHandle tween = FloatTween(value, 1, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
  // Ten frames past the end, where a tween with auto-kill would be gone.
  engine.Run(40, kFrame);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(completions, 1);
  tween.Restart();
  // Restart puts the start value back at once, before the next frame.
  EXPECT_EQ(value, 0.0f);
  engine.Run(30, kFrame);
  EXPECT_EQ(completions, 2);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, AbsentObjectsAreReportedAndGiveHarmlessHandles) {
  LogCapture log;
  TweenHandle handle = Tweens::DOLocalMove(nullptr, {1, 1, 1}, 1);
  EXPECT_TRUE(log.Contains("DOLocalMove", LogLevel::Error)) << log.Dump();
  EXPECT_FALSE(handle);
  // Settings can be chained onto the empty handle, so a caller need not test the result first.
  handle.SetEase(Ease::Linear).OnComplete([] {}).Kill(true);
  EXPECT_FALSE(handle.IsActive());
}

}  // namespace
