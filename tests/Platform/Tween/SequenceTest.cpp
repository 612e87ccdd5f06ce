/*
 * Checks when the parts of a Sequence run and what kill, loops, delay and pause do to them. The
 * tests chain tweens, intervals and callbacks, step the engine at 60 frames a second and compare a
 * journal of names and frame numbers, so an event at time t is expected in frame t * 60. The order
 * of entries within one frame counts as well. A tween belongs to the sequence once it is added,
 * and additions must come before the sequence first runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"
#include "TweenFixture.h"

namespace {

using namespace Platform;

class SequenceTiming : public TweenFixture {
 protected:
  using Journal = std::vector<std::pair<std::string, int>>;

  // The lambdas keep a pointer to the caller's variable, so that variable must outlive the tween.
  TweenHandle FloatTween(float& value, float end, float duration) {
    float* v = &value;
    return TweenManager::Get().To<float>(
        nullptr, [v] { return *v; }, [v](float x) { *v = x; }, end, duration);
  }
  // The frame number is read when the callback runs, not when the note is made.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { journal.emplace_back(what, static_cast<int>(Time::frameCount())); };
  }
  Journal journal;
};

TEST_F(SequenceTiming, ItemsRunAtTheirPlaceOnTheTimeLine) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence seq = Tweens::NewSequence()
                     .Append(FloatTween(a, 1, 0.5f).OnComplete(Note("a done")))        // 0 .. 0.5
                     .AppendCallback(Note("callback after a"))                         // 0.5
                     .AppendInterval(0.25f)                                            // 0.5 .. 0.75
                     .Append(FloatTween(b, 1, 0.25f).OnComplete(Note("b done")))       // 0.75 .. 1
                     .Insert(0.1f, FloatTween(c, 1, 0.1f).OnComplete(Note("c done")))  // 0.1 .. 0.2
                     .InsertCallback(0.3f, Note("callback at 0.3"))
                     .Join(FloatTween(d, 1, 0.5f).OnComplete(Note("d done")))  // with the callback: 0.3 .. 0.8
                     .OnComplete(Note("sequence done"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  // Frame 44 is 0.733 s, one frame before b's place at 0.75 s.
  engine.Run(44, kFrame);
  EXPECT_EQ(b, 0.0f) << "b waits for its place";
  engine.Run(31, kFrame);
  // In frames 30 and 60 two entries meet: a tween's own completion goes before the callback placed
  // at its end and before the sequence's completion.
  EXPECT_EQ(journal, (Journal{{"c done", 12},
                              {"callback at 0.3", 18},
                              {"a done", 30},
                              {"callback after a", 30},
                              {"d done", 48},
                              {"b done", 60},
                              {"sequence done", 60}}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTiming, TweensInASequenceOnlyMoveWithIt) {
  float value = 0;
  TweenHandle inner = FloatTween(value, 1, 0.5f);
  Sequence seq = Tweens::NewSequence().SetDelay(0.5f).Append(inner);
  engine.Run(29, kFrame);
  EXPECT_EQ(value, 0.0f) << "held back by the sequence's delay";
  // The inner tween is not counted apart from its sequence.
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 1u);
  // Delay and tween take 0.5 s each, 60 frames in all, and 29 have passed.
  EXPECT_EQ(FramesUntil([&] { return !seq.IsActive(); }), 31);
  EXPECT_EQ(value, 1.0f);

  // Additions after the start are refused.
  LogCapture log;
  float other = 0, inSequence = 0;
  Sequence started = Tweens::NewSequence().Append(FloatTween(inSequence, 1, 1));
  // One frame is enough to start the sequence and close it to additions.
  engine.Step(kFrame);
  TweenHandle late = FloatTween(other, 5, 0.1f);
  started.Append(late);
  EXPECT_TRUE(log.Contains("already started", LogLevel::Warning)) << log.Dump();
  engine.Run(10, kFrame);
  EXPECT_EQ(other, 5.0f) << "a refused tween runs on its own";
}

TEST_F(SequenceTiming, KillWithoutCompletingRunsNoCallbacks) {
  float a = 0;
  Sequence seq = Tweens::NewSequence()
                     .Append(FloatTween(a, 1, 0.5f).OnComplete(Note("a done")))
                     .AppendCallback(Note("callback"))
                     .OnComplete(Note("sequence done"));
  engine.Run(15, kFrame);
  seq.Kill();
  const float stopped = a;
  engine.Run(60, kFrame);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(a, stopped);
  // Without this the test would also pass if the sequence had never moved.
  EXPECT_GT(a, 0.0f);
}

TEST_F(SequenceTiming, KillCompletingRunsWhatIsLeftInTimeOrder) {
  float a = 0, b = 0;
  Sequence seq = Tweens::NewSequence()
                     .AppendCallback(Note("at 0"))
                     .Append(FloatTween(a, 1, 0.5f).OnComplete(Note("a done")))
                     .AppendCallback(Note("callback at 0.5"))
                     .Append(FloatTween(b, 2, 0.5f).OnComplete(Note("b done")))
                     .OnComplete(Note("sequence done"));
  engine.Run(6, kFrame);
  // At 0.1 s only the first callback has run. The kill runs the rest at once, without another
  // step, so those entries all carry frame 6.
  seq.Kill(true);
  EXPECT_EQ(journal,
            (Journal{{"at 0", 1}, {"a done", 6}, {"callback at 0.5", 6}, {"b done", 6}, {"sequence done", 6}}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  engine.Run(60, kFrame);
  EXPECT_EQ(journal.size(), 5u);
}

TEST_F(SequenceTiming, LoopsRewindTheTweensAndRunTheCallbacksAgain) {
  float a = 0;
  Sequence seq = Tweens::NewSequence()
                     .Append(FloatTween(a, 1, 0.25f).SetEase(Ease::Linear))
                     .AppendCallback(Note("end of a run"))
                     .SetLoops(2)
                     .OnComplete(Note("sequence done"));
  engine.Run(21, kFrame);  // 0.35 s: 0.1 s into the second run
  // With a linear ease, 0.1 s of a 0.25 s run gives 0.4, which shows that the value went back to 0
  // for the second run.
  EXPECT_NEAR(a, 0.4f, 1e-4f);
  engine.Run(20, kFrame);
  EXPECT_EQ(journal, (Journal{{"end of a run", 15}, {"end of a run", 30}, {"sequence done", 30}}));
}

TEST_F(SequenceTiming, ATweensLoopsAndDelayCountInTheSequenceLength) {
  float a = 0, b = 0, c = 0;
  Sequence seq = Tweens::NewSequence()
                     .Append(FloatTween(a, 1, 0.25f).SetLoops(3).OnComplete(Note("a done")))  // 0 .. 0.75
                     .Append(FloatTween(b, 1, 0.25f).OnComplete(Note("b done")))              // 0.75 .. 1
                     .Join(FloatTween(c, 1, 0.25f).SetDelay(0.25f).SetLoops(2).OnComplete(Note("c done")))
                     .OnComplete(Note("sequence done"));  // c: 0.75, waits 0.25, then 1 .. 1.5
  // c starts together with b, not after it, and ends last: 0.75 + 0.25 delay + 2 * 0.25 = 1.5, so
  // it sets the length.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  engine.Run(90, kFrame);
  EXPECT_EQ(journal, (Journal{{"a done", 45}, {"b done", 60}, {"c done", 90}, {"sequence done", 90}}));
}

TEST_F(SequenceTiming, RealTimeSequenceRunsWhileTheGameIsPaused) {
  float a = 0;
  Tweens::NewSequence().SetUpdate(true).Append(FloatTween(a, 1, 0.5f)).OnComplete(Note("done"));
  Time::SetTimeScale(0);
  engine.Run(30, kFrame);
  EXPECT_EQ(journal, (Journal{{"done", 30}}));
}

TEST_F(SequenceTiming, ACallbackMayKillItsOwnSequence) {
  float a = 0;
  // The callback holds a reference to this variable, which is assigned before the first frame runs
  // it.
  Sequence seq;
  seq = Tweens::NewSequence()
            .AppendCallback([&] { seq.Kill(); })
            .AppendCallback(Note("after the kill"))
            .Append(FloatTween(a, 1, 0.5f))
            .OnComplete(Note("done"));
  engine.Run(60, kFrame);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(a, 0.0f);
}

}  // namespace
