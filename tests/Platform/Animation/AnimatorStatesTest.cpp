/*
 * Drives one small window controller through triggers, exit times and direct Play calls, and
 * checks the state together with the journal of clip events. Frames are counted from 0 before the
 * first step, so the expected "@" numbers follow from the Run and Step calls before them. A
 * trigger set between frames is acted on in the next one, and a state entered by a transition
 * starts its clip time in the frame after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "Platform/Core/Log.h"

namespace {

using namespace Platform;
using Journal = std::vector<std::string>;

// A window: closed by default; "Open" plays the opening, which ends in
// "Shown" by itself; "Close" from any state closes it.
const char* kWindow = R"({
  "parameters": ["Open", "Close", "Next"],
  "defaultState": "Hidden",
  "states": [
    {"name": "Hidden", "clip": "hidden"},
    {"name": "Opening", "clip": "opening"},
    {"name": "Shown", "clip": "shown", "loop": true},
    {"name": "Closed"}
  ],
  "transitions": [
    {"from": "Hidden", "trigger": "Open", "to": "Opening"},
    {"from": "Opening", "exitTime": true, "to": "Shown"},
    {"from": "Shown", "trigger": "Next", "to": "Opening"},
    {"from": "any", "trigger": "Close", "to": "Closed"}
  ],
  "clips": {
    "hidden": {"duration": 0, "events": [{"time": 0, "function": "Mark", "string": "hidden"}]},
    "opening": {"duration": 0.5, "events": [{"time": 0, "function": "Mark", "string": "opening"},
                                            {"time": 0.5, "function": "Mark", "string": "opened"}]},
    "shown": {"duration": 1, "events": [{"time": 0, "function": "Mark", "string": "shown"}]}
  }
})";

class AnimatorStates : public AnimatorFixture {};

TEST_F(AnimatorStates, DefaultStateOnEveryActivationWithTriggersCleared) {
  AnimatorTestRecorder* recorder = nullptr;
  Animator* animator = Animated("Window", Controller(kWindow), &recorder);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  animator->SetTrigger("Open");
  // Frame 1 takes the transition and fires the event at time 0 of "opening". Hidden gets no tick,
  // so "Mark hidden" is missing from the journal at this point.
  engine.Step(kFrame);
  EXPECT_EQ(animator->GetCurrentStateName(), "Opening");

  GameObject* go = animator->gameObject();
  go->SetActive(false);
  animator->SetTrigger("Open");  // set while inactive: cleared by the activation
  // Frames 2 to 4 pass while the object is inactive, which makes frame 5 the first tick after the
  // reactivation.
  engine.Run(3, kFrame);
  go->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_FALSE(animator->IsTriggerSet("Open"));
  engine.Run(5, kFrame);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_EQ(recorder->journal, (Journal{"Mark opening @1", "Mark hidden @5"}))
      << "the trigger set in frame 0 leaves Hidden before its first tick; the reactivation enters it again";
}

TEST_F(AnimatorStates, ExitTimeTransitionFollowsTheEndOfTheClip) {
  AnimatorTestRecorder* recorder = nullptr;
  Animator* animator = Animated("Window", Controller(kWindow), &recorder);
  engine.Run(10, kFrame);
  animator->SetTrigger("Open");
  // Opening is entered in frame 11 and runs from frame 12 on: its 0.5 s
  // end is reached in frame 41, as a 0.5 s wait begun in frame 11 would.
  engine.Run(30, kFrame);
  // Frame 40 is the 29th of the 30 frames that 0.5 s takes, so the exit must not have happened
  // yet.
  EXPECT_TRUE(animator->IsInState("Opening"));
  engine.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Shown"));
  // Frame 41 holds two entries: the event at the clip's very end fires before the exit, and the
  // next state's event at time 0 follows in the same frame.
  EXPECT_EQ(recorder->journal, (Journal{"Mark hidden @1", "Mark opening @11", "Mark opened @41", "Mark shown @41"}));
  // Two full rounds of the one-second clip.
  engine.Run(120, kFrame);
  EXPECT_TRUE(animator->IsInState("Shown")) << "a looping state without exit stays";
}

TEST_F(AnimatorStates, AnyStateTransitionAndTriggersWaitingToBeUsed) {
  AnimatorTestRecorder* recorder = nullptr;
  Animator* animator = Animated("Window", Controller(kWindow), &recorder);
  animator->SetTrigger("Next");  // no transition from Hidden uses it
  engine.Run(3, kFrame);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  // An unused trigger stays set until a state with a matching transition takes it.
  EXPECT_TRUE(animator->IsTriggerSet("Next"));

  animator->SetTrigger("Open");
  // This run ends with frame 35, one past the end of the opening, so Opening here is the second
  // visit, reached from Shown through "Next".
  engine.Run(32, kFrame);  // Opening (frames 4-34), Shown, where "Next" is used at once
  EXPECT_TRUE(animator->IsInState("Opening"));
  EXPECT_FALSE(animator->IsTriggerSet("Next"));

  for (const char* state : {"Opening", "Shown", "Hidden"}) {
    // Play puts the animator in the state under test, since the round before left it in Closed.
    animator->Play(state);
    animator->SetTrigger("Close");
    engine.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Closed")) << "from " << state;
  }
  animator->SetTrigger("Next");
  // Without the reset, "Next" would still be waiting and would take Shown to Opening in the coming
  // step.
  animator->ResetTrigger("Next");
  animator->Play("Shown");
  engine.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Shown"));
}

TEST_F(AnimatorStates, UnknownNamesAreReported) {
  Animator* animator = Animated("Window", Controller(kWindow, "Animators/Window"));
  LogCapture log;
  animator->SetTrigger("Opne");
  animator->SetTrigger("Opne");
  animator->Play("Nowhere");
  // Two calls with the same misspelt trigger give one warning. The unknown state is logged as an
  // error, so it does not add to this count, and the current state stays as it was.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("\"Opne\"", LogLevel::Warning)) << log.Dump();
  EXPECT_TRUE(log.Contains("no state \"Nowhere\"", LogLevel::Error)) << log.Dump();
  EXPECT_TRUE(animator->IsInState("Hidden"));
}

}  // namespace
