/*
 * Checks when animation events call methods on the animated object and what happens if such a call
 * changes the animator or the object itself. A recorder component notes each call with its frame
 * number, so a journal entry such as "Number 2.500000 @30" gives method, argument and frame. With
 * 60 frames to a second, an event at 0.5 s is due on frame 30, and one at time 0 fires on the
 * first frame. The later tests let an event hide, destroy or redirect its own animator, or name a
 * method that does not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "Platform/Core/Log.h"

namespace {

using namespace Platform;
using Journal = std::vector<std::string>;

// The events of "open" are listed out of time order on purpose of the check below: the journal
// must follow their times, not their places in the list.
const char* kEvents = R"({
  "defaultState": "Open",
  "states": [
    {"name": "Open", "clip": "open"},
    {"name": "Pulse", "clip": "pulse", "loop": true}
  ],
  "clips": {
    "open": {
      "duration": 1,
      "events": [
        {"time": 1, "function": "Mark", "string": "end"},
        {"time": 0, "function": "Hit"},
        {"time": 0.5, "function": "Number", "float": 2.5},
        {"time": 0.75, "function": "Count", "int": 7}
      ]
    },
    "pulse": {
      "duration": 0.5,
      "events": [{"time": 0, "function": "Mark", "string": "start"}, {"time": 0.25, "function": "Hit"}]
    }
  }
})";

class AnimatorEvents : public AnimatorFixture {};

TEST_F(AnimatorEvents, FireOnTheFrameTheirTimeIsReachedAndOncePerPass) {
  AnimatorTestRecorder* recorder = nullptr;
  Animated("Window", Controller(kEvents), &recorder);
  // Two seconds are twice the clip's length, so an event repeated after the end would show up.
  engine.Run(120, kFrame);
  EXPECT_EQ(recorder->journal, (Journal{"Hit @1", "Number 2.500000 @30", "Count 7 @45", "Mark end @60"}))
      << "a clip that does not loop fires its end event and then nothing";
}

TEST_F(AnimatorEvents, LoopingClipsFireAgainOnEveryLoop) {
  AnimatorTestRecorder* recorder = nullptr;
  Animator* animator = Animated("Heart", Controller(kEvents), &recorder);
  // Called before the first frame, so the default state Open never gets to fire its own Hit.
  animator->Play("Pulse");
  engine.Run(60, kFrame);
  // The clip lasts 30 frames. Its start event fires on frame 30 itself, where the time wraps to 0,
  // and not one frame later.
  EXPECT_EQ(recorder->journal, (Journal{"Mark start @1", "Hit @15", "Mark start @30", "Hit @45", "Mark start @60"}));
}

TEST_F(AnimatorEvents, EveryComponentWithTheMethodGetsTheCall) {
  AnimatorTestRecorder* first = nullptr;
  Animator* animator = Animated("Window", Controller(kEvents), &first);
  auto* second = animator->gameObject()->AddComponent<AnimatorTestRecorder>();
  engine.Step(kFrame);
  EXPECT_EQ(first->journal, (Journal{"Hit @1"}));
  EXPECT_EQ(second->journal, (Journal{"Hit @1"}));
}

TEST_F(AnimatorEvents, DisabledAnimatorIsFrozenAndFiresNothing) {
  const char* json = R"({
    "states": [{"name": "Fade", "clip": "fade"}],
    "clips": {"fade": {"duration": 1,
      "curves": [{"property": "Transform.localScale.x", "keys": [[0, 0], [1, 1]]}],
      "events": [{"time": 0, "function": "Hit"}, {"time": 0.5, "function": "Mark", "string": "half"}]}}
  })";
  AnimatorTestRecorder* recorder = nullptr;
  Animator* animator = Animated("Box", Controller(json), &recorder);
  Transform* t = animator->transform();
  engine.Run(15, kFrame);
  animator->SetEnabled(false);
  // 15 frames are 0.25 s, and the curve runs from 0 to 1 in 1 s, so the scale stops at 0.25.
  const float frozen = t->localScale().x;
  EXPECT_NEAR(frozen, 0.25f, 1e-4f);
  engine.Run(60, kFrame);
  EXPECT_EQ(recorder->journal, (Journal{"Hit @1"}));
  EXPECT_EQ(t->localScale().x, frozen);
  EXPECT_NEAR(animator->GetCurrentStateTime(), 0.25f, 1e-4f);

  // Enabling again starts the default state over.
  animator->SetEnabled(true);
  engine.Run(30, kFrame);
  // The animator was enabled again after 15 + 60 = 75 frames. The clip restarts from 0, so its
  // events come on frame 76 and on frame 75 + 30 = 105.
  EXPECT_EQ(recorder->journal, (Journal{"Hit @1", "Hit @76", "Mark half @105"}));
}

TEST_F(AnimatorEvents, AnEventThatDeactivatesOrDestroysTheObjectStopsTheRest) {
  const char* json = R"({
    "states": [{"name": "Close", "clip": "close"}],
    "clips": {"close": {"duration": 0.5,
      "curves": [{"property": "Transform.localScale.x", "keys": [[0, 1], [0.5, 3]]}],
      "events": [{"time": 0.5, "function": "%s"}, {"time": 0.5, "function": "Hit"}]}}
  })";
  for (const char* method : {"HideSelf", "DestroySelf"}) {
    // The placeholder is filled by a plain text replacement of its two characters, which gives one
    // clip per method.
    std::string text = json;
    text.replace(text.find("%s"), 2, method);
    AnimatorTestRecorder* recorder = nullptr;
    Animator* animator = Animated("Window", Controller(text), &recorder);
    Journal journal;
    // The recorder goes away with its object in the DestroySelf round, so its entries are also
    // written to a journal that outlives it.
    recorder->copy = &journal;
    // A Ref turns false once its object is destroyed, so it can still be asked after the event.
    Ref<Transform> t(animator->transform());
    // The frame count runs on through both rounds, so the due frame is reckoned from the current
    // one.
    const int64_t due = Time::frameCount() + 30;
    engine.Run(30, kFrame);
    EXPECT_EQ(journal, (Journal{std::string(method) + " @" + std::to_string(due)}));
    if (t) {
      // The curve would reach 3 on this very frame. A smaller value shows that the events ran
      // before the pose was written and that the pose was then dropped.
      EXPECT_LT(t->localScale().x, 3.0f) << "no pose after the object went";
    }
    engine.Run(30, kFrame);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(static_cast<bool>(t), std::string(method) == "HideSelf");
  }
}

TEST_F(AnimatorEvents, PlayFromAnEventSwitchesStateCleanly) {
  const char* json = R"({
    "states": [{"name": "First", "clip": "first"}, {"name": "Other", "clip": "other"}],
    "clips": {
      "first": {"duration": 0.5, "events": [{"time": 0.25, "function": "PlayOther"},
                                            {"time": 0.25, "function": "Mark", "string": "never"}]},
      "other": {"duration": 0.5, "events": [{"time": 0, "function": "Mark", "string": "other starts"}]}
    }
  })";
  AnimatorTestRecorder* recorder = nullptr;
  Animator* animator = Animated("Window", Controller(json), &recorder);
  engine.Run(20, kFrame);
  // Both events of "first" are due on frame 15. The switch drops the second one, and the new
  // state's event at time 0 fires within the same frame.
  EXPECT_EQ(recorder->journal, (Journal{"PlayOther @15", "Mark other starts @15"}));
  EXPECT_TRUE(animator->IsInState("Other"));
}

TEST_F(AnimatorEvents, AMissingMethodIsReportedOnceWithControllerAndClip) {
  const char* json = R"({
    "states": [{"name": "Idle", "clip": "idle", "loop": true}],
    "clips": {"idle": {"duration": 0.1, "events": [{"time": 0, "function": "NoSuchMethod"}]}}
  })";
  LogCapture log;
  auto controller = Controller(json, "Animators/Broken");
  Animated("A", controller);
  Animated("B", controller);
  // Half a second is about five passes of the 0.1 s clip on two animators, yet the missing method
  // is reported once for the shared controller.
  engine.Run(30, kFrame);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("\"Animators/Broken\", clip \"idle\"")) << log.Dump();
  EXPECT_TRUE(log.Contains("NoSuchMethod")) << log.Dump();
}

}  // namespace
