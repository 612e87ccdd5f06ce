/*
 * Checks in which frame, and where within it, routines and delayed calls run. The behaviours
 * append short texts to one shared list, and the tests compare that list after running a known
 * number of frames. Host has a small routine for each kind of wait, while Ticker also notes its
 * Update and LateUpdate. Reading the list through Steps() empties it, so an expectation covers
 * only what ran since the last read. Frames last 1/60 s unless a test passes another length, so
 * half a second is 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Time/Time.h"

using namespace Platform;

namespace {

// Shared by all behaviours, so entries from different objects stand in the order in which they
// really ran.
std::vector<std::string> steps;

class Host : public Behaviour {
  PLATFORM_OBJECT(Host, Behaviour)

 public:
  // "begin" is noted inside StartCoroutine, before any frame. "end" follows the last "frame" entry
  // without another wait, so both fall in the same frame.
  Routine Frames(int n) {
    steps.push_back("begin");
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      steps.push_back("frame " + std::to_string(Time::frameCount()));
    }
    steps.push_back("end");
  }
  Routine Seconds(double s, bool real) {
    if (real)
      co_await WaitForSecondsRealtime(s);
    else
      co_await WaitForSeconds(s);
    steps.push_back("after " + std::to_string(Time::frameCount()));
  }
  // Two waits in a row show that the second is not satisfied by the end of the frame that finished
  // the first.
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    steps.push_back("eof " + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame();
    steps.push_back("eof " + std::to_string(Time::frameCount()));
  }
  // The condition reads the flag through the pointer at each check, so the flag must outlive the
  // wait.
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    steps.push_back("until " + std::to_string(Time::frameCount()));
  }
  // The inner routine runs to its first wait before the outer one is suspended, so "begin"
  // directly follows "outer begin".
  Routine Outer() {
    steps.push_back("outer begin");
    co_await StartCoroutine(Frames(2));
    steps.push_back("outer end " + std::to_string(Time::frameCount()));
  }
  // Keeps the inner handle in a field, so that a test can stop the inner routine while this one is
  // waiting on it.
  Routine OuterKeepingChild() {
    child = StartCoroutine(Frames(5));
    co_await child;
    steps.push_back("outer end " + std::to_string(Time::frameCount()));
  }
  RoutineHandle child;
  Routine StopsItself() {
    steps.push_back("a");
    // Stopping does not cut off the code that is running: it goes on to the next co_await and is
    // not resumed from there.
    StopAllCoroutines();
    steps.push_back("b (runs to the next wait)");
    co_await NextFrame();
    steps.push_back("never");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      steps.push_back("tick");
    }
  }
  void Late() { steps.push_back("late " + std::to_string(Time::frameCount())); }
  void Repeat() { steps.push_back("repeat " + std::to_string(Time::frameCount())); }
};

// Invoke looks methods up by their registered names, so a method missing here could not be
// scheduled.
REGISTER_TYPE(Host) { type.Method("Late", &Host::Late).Method("Repeat", &Host::Repeat); }

// Notes its Update and LateUpdate, and each resume of its routines, to place
// them in the frame order.
class Ticker : public Behaviour {
  PLATFORM_OBJECT(Ticker, Behaviour)

 public:
  std::string tag;
  bool startOnFirstUpdate = false;

  void Update() override {
    steps.push_back(tag + ".Update");
    if (startOnFirstUpdate) {
      // Cleared before the start, so later Updates do not add a second routine.
      startOnFirstUpdate = false;
      StartCoroutine(EveryFrame());
    }
  }
  void LateUpdate() override { steps.push_back(tag + ".LateUpdate"); }
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame();
      steps.push_back(tag + ".routine");
    }
  }
  Routine EveryEndOfFrame() {
    for (;;) {
      co_await WaitForEndOfFrame();
      steps.push_back(tag + ".endOfFrame");
    }
  }
  void Call() { steps.push_back(tag + ".call"); }
};

REGISTER_TYPE(Ticker) { type.Method("Call", &Ticker::Call); }

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is global and outlives the fixture, so entries of an earlier test have to be
    // removed.
    steps.clear();
    engine.Scenes().CreateScene("Test");
    go = GameObject::Create("Host");
    host = go->AddComponent<Host>();
  }
  void Frames(int n) { engine.Run(n); }
  std::string Steps() {
    std::string out;
    for (auto& s : steps) out += (out.empty() ? "" : ", ") + s;
    steps.clear();
    return out;
  }
  Engine engine;
  GameObject* go = nullptr;
  Host* host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOneStepPerFrame) {
  auto handle = host->StartCoroutine(host->Frames(2));
  EXPECT_EQ(Steps(), "begin");
  EXPECT_TRUE(handle.IsRunning());
  // One frame more than the routine needs, to show that nothing follows "end".
  Frames(3);
  EXPECT_EQ(Steps(), "frame 1, frame 2, end");
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealSecondsIgnoreTheScale) {
  host->StartCoroutine(host->Seconds(0.5, false));
  // 29 frames are about 0.483 s, just short of the wait; frame 30 completes it.
  Frames(29);
  EXPECT_EQ(Steps(), "");
  Frames(2);
  EXPECT_EQ(Steps(), "after 30");

  Time::SetTimeScale(0);
  host->StartCoroutine(host->Seconds(0.5, false));
  host->StartCoroutine(host->Seconds(0.5, true));
  Frames(120);
  // Both waits began after frame 31. The real one ends 30 frames later, at 61, and the scaled one
  // is still waiting.
  EXPECT_EQ(Steps(), "after 61") << "scaled seconds never pass at time scale 0";
  Time::SetTimeScale(1);
  Frames(31);
  // The scale returns after frame 151 (31 + 120), and the waiting routine then needs its full 30
  // frames: 181.
  EXPECT_EQ(Steps(), "after 181");
}

TEST_F(RoutineTest, ScaledSecondsCountFromTheScaledTimeAtTheirStart) {
  // A second of real time with the game stopped: the two clocks now differ.
  Time::SetTimeScale(0);
  Frames(60);
  Time::SetTimeScale(1);
  // Both waits start after frame 60 and must end at 90. Measuring one of them against the other's
  // clock would shift its end by a second.
  host->StartCoroutine(host->Seconds(0.5, false));
  host->StartCoroutine(host->Seconds(0.5, true));
  Frames(29);
  EXPECT_EQ(Steps(), "");
  Frames(1);
  EXPECT_EQ(Steps(), "after 90, after 90");
}

// Two frames of 0.25 s add up to exactly 0.5 in binary floating point, so reaching the due time
// must count as being due.
TEST_F(RoutineTest, ATimeDueExactlyOnAFrameBoundaryEndsInThatFrame) {
  host->StartCoroutine(host->Seconds(0.5, false));
  host->Invoke("Late", 0.5f);
  engine.Run(1, 0.25f);
  EXPECT_EQ(Steps(), "");
  engine.Run(1, 0.25f);
  EXPECT_EQ(Steps(), "after 2, late 2");
}

TEST_F(RoutineTest, RoutinesResumeAfterEveryUpdateOfTheFrameAndBeforeLateUpdate) {
  auto* a = GameObject::Create("A")->AddComponent<Ticker>();
  a->tag = "a";
  auto* b = GameObject::Create("B")->AddComponent<Ticker>();
  b->tag = "b";
  b->startOnFirstUpdate = true;
  a->StartCoroutine(a->EveryFrame());
  a->StartCoroutine(a->EveryEndOfFrame());
  a->Invoke("Call", 0);
  Frames(1);
  // A delayed call runs after the routines and before LateUpdate; end-of-frame waits come last.
  // The call is missing from the second frame because Invoke runs it once.
  EXPECT_EQ(Steps(), "a.Update, b.Update, a.routine, a.call, a.LateUpdate, b.LateUpdate, a.endOfFrame");
  Frames(1);
  EXPECT_EQ(Steps(), "a.Update, b.Update, a.routine, b.routine, a.LateUpdate, b.LateUpdate, a.endOfFrame")
      << "a routine started in Update first resumes in the next frame, after that frame's Updates";
}

// A wait of zero is already over when it is made, yet the routine is suspended and goes on in
// frame 1.
TEST_F(RoutineTest, ZeroSecondsStillWaitsForTheNextFrame) {
  host->StartCoroutine(host->Seconds(0, false));
  EXPECT_EQ(Steps(), "");
  Frames(1);
  EXPECT_EQ(Steps(), "after 1");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameThenTheNext) {
  host->StartCoroutine(host->EndOfFrame());
  Frames(2);
  EXPECT_EQ(Steps(), "eof 1, eof 2");
}

TEST_F(RoutineTest, ConditionIsCheckedOnceAFrame) {
  bool flag = false;
  host->StartCoroutine(host->Until(&flag));
  Frames(3);
  EXPECT_EQ(Steps(), "");
  // The flag changes between frames 3 and 4, and nothing is noted until frame 4 checks it.
  flag = true;
  Frames(1);
  EXPECT_EQ(Steps(), "until 4");
}

TEST_F(RoutineTest, WaitingOnANestedRoutineResumesWhenItEnds) {
  host->StartCoroutine(host->Outer());
  EXPECT_EQ(Steps(), "outer begin, begin");
  Frames(3);
  // The inner routine ends in frame 2 and its waiter goes on within that same frame, not in frame
  // 3.
  EXPECT_EQ(Steps(), "frame 1, frame 2, end, outer end 2");
}

TEST_F(RoutineTest, StoppedNestedRoutineReleasesItsWaiter) {
  host->StartCoroutine(host->OuterKeepingChild());
  Frames(1);
  EXPECT_EQ(Steps(), "begin, frame 1");
  host->StopCoroutine(host->child);
  // The waiter resumes inside StopCoroutine itself: no frame has run since, and the frame count is
  // still 1.
  EXPECT_EQ(Steps(), "outer end 1") << "the waiter goes on as if the child had finished";
  Frames(2);
  EXPECT_EQ(Steps(), "");
}

TEST_F(RoutineTest, StopAllFromInsideEndsAtTheNextWait) {
  host->StartCoroutine(host->StopsItself());
  Frames(2);
  EXPECT_EQ(Steps(), "a, b (runs to the next wait)");
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
  host->StartCoroutine(host->Forever());
  Frames(1);
  host->SetEnabled(false);
  Frames(1);
  // The second tick comes from a frame in which the component was disabled.
  EXPECT_EQ(Steps(), "tick, tick");
  host->SetEnabled(true);
  go->SetActive(false);
  Frames(2);
  EXPECT_EQ(Steps(), "");
  go->SetActive(true);
  Frames(2);
  EXPECT_EQ(Steps(), "") << "routines do not come back with the object";
}

TEST_F(RoutineTest, DestroyedWhileWaitingNeverResumes) {
  host->StartCoroutine(host->Forever());
  // Would be due in frame 6, well within the 20 frames run below, so its absence shows that it was
  // dropped.
  host->StartCoroutine(host->Seconds(0.1, false));
  Destroy(go);
  Frames(20);
  EXPECT_EQ(Steps(), "tick");  // the frame of the destroy still runs it
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  go->SetActive(false);
  LogCapture log;
  auto handle = host->StartCoroutine(host->Forever());
  // A refused start gives back an empty handle, which tests as false.
  EXPECT_FALSE(handle);
  EXPECT_TRUE(log.Contains("inactive", LogLevel::Error));
}

TEST_F(RoutineTest, DelayedCallsRunByNameAndCanBeCancelled) {
  host->Invoke("Late", 0.5f);
  EXPECT_TRUE(host->IsInvoking("Late"));
  Frames(29);
  EXPECT_EQ(Steps(), "");
  Frames(1);
  EXPECT_EQ(Steps(), "late 30");
  EXPECT_FALSE(host->IsInvoking("Late"));

  host->Invoke("Late", 0.1f);
  host->Invoke("Repeat", 0.1f);
  host->CancelInvoke("Late");
  Frames(10);
  // The clock stands at frame 30 and 0.1 s is 6 frames, hence 36. Cancelling by name left the
  // other call pending.
  EXPECT_EQ(Steps(), "repeat 36");
  host->Invoke("Late", 0.1f);
  // Without a name, every pending call of this behaviour is cancelled.
  host->CancelInvoke();
  Frames(10);
  EXPECT_EQ(Steps(), "");
}

// Delayed calls keep running on an inactive object, unlike routines; destroying the object is what
// removes them.
TEST_F(RoutineTest, DelayedCallsRunInTimeOrderRepeatAndSurviveDeactivation) {
  host->InvokeRepeating("Repeat", 0.5f, 0.5f);
  host->Invoke("Late", 0.25f);
  go->SetActive(false);
  Frames(61);
  EXPECT_EQ(Steps(), "late 15, repeat 30, repeat 60");
  Destroy(go);
  Frames(60);
  EXPECT_EQ(Steps(), "");
  EXPECT_EQ(engine.Delayed().PendingCount(), 0u);
}

TEST_F(RoutineTest, CallsDueInTheSameFrameRunInDueTimeOrderNotSchedulingOrder) {
  host->Invoke("Late", 0.2f);
  host->Invoke("Repeat", 0.1f);
  // One frame of 0.25 s passes both due times, so only their order can decide which call runs
  // first.
  engine.Run(1, 0.25f);
  EXPECT_EQ(Steps(), "repeat 1, late 1");
  host->Invoke("Late", 0.1f);
  host->Invoke("Repeat", 0.1f);
  engine.Run(1, 0.25f);
  EXPECT_EQ(Steps(), "late 2, repeat 2") << "calls due at the same time keep the order they were made in";
}

// The next due time is counted from the previous due time, not from the frame that ran the call.
// Counting from the frame ends would give 0.6, 1.2 and 1.8 s, so the third call would slip from
// frame 5 to frame 6.
TEST_F(RoutineTest, ARepeatingCallKeepsItsScheduleWhateverTheFrameLength) {
  // Due at 0.5, 1.0, 1.5 and 2.0 s; frames end at 0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1 s.
  host->InvokeRepeating("Repeat", 0.5f, 0.5f);
  engine.Run(7, 0.3f);
  EXPECT_EQ(Steps(), "repeat 2, repeat 4, repeat 5, repeat 7");
}

TEST_F(RoutineTest, UnknownMethodIsReportedWhenScheduled) {
  LogCapture log;
  host->Invoke("NoSuchMethod", 1);
  EXPECT_TRUE(log.Contains("NoSuchMethod", LogLevel::Error));
  // The name is checked when the call is made, and nothing is left pending.
  EXPECT_FALSE(host->IsInvoking("NoSuchMethod"));
}

}  // namespace
