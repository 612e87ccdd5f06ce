// The key timer against a set wall clock (moved by the test, never slept
// through), its record form, the speed-up by a rewarded advertisement, the
// story's advertisement step, and the house-ad panel.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Economy/ActionADSShower.h"
#include "Economy/AdsInitializer.h"
#include "Economy/KeyDisplayPanelController.h"
#include "Economy/TextCounterDisplay.h"
#include "Economy/TimeAnimatedBankController.h"
#include "Economy/TimeAnimatedController.h"
#include "EconomyTestSupport.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AdvertisingService.h"
#include "Platform/Services/HouseAds.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Presentation/TopManager.h"
#include "Presentation/UIManager.h"

namespace EconomyTest {
namespace {

using namespace std::chrono;
using Economy::ActionADSShower;
using Economy::TimeAnimatedBankController;
using Economy::TimeAnimatedController;
using Platform::AdsShowCompletionState;

// The parse result is dereferenced unchecked, so pass only literals that are well-formed times.
Platform::LocalTime At(const char* iso) { return *Platform::Clock::ParseIso(iso); }

class KeyTimerTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // A set clock has no zone: its local time is UTC.
    engine_->WallClock().Set(At("2026-12-22T12:00:00"));
    // Points at the service installed here. Once a test installs another one through Use, calls
    // made through ads_ no longer reach the service that the game code asks.
    ads_ = &Platform::AdvertisingService::UseScripted();
  }

  // The overlay as the story scene has it: the key counter, the timer
  // beside it and the key panel's view with the speed-up button.
  void MakeOverlay(bool withBank = false) {
    // Tests set the key count, any stored due time and the wall clock before calling this, so that
    // the timer's first frames find them in place.
    Platform::GameObject* top = UiObject("Top");
    Platform::GameObject* keys = UiObject("Keys", top);
    keys->AddComponent<Platform::Text>();
    keys->AddComponent<Economy::TextCounterDisplay>();
    keyPanel_ = keys->AddComponent<Economy::KeyDisplayPanelController>();
    top->AddComponent<Presentation::TopManager>()->keyDisplayPanelController = keyPanel_;

    Platform::GameObject* timerObject = UiObject("KeyTimer", top);
    group_ = timerObject->AddComponent<Platform::CanvasGroup>();
    Platform::GameObject* text = UiObject("Time", timerObject);
    text_ = text->AddComponent<Platform::Text>();
    slider_ = UiObject("Bar", timerObject)->AddComponent<Platform::Slider>();
    timer_ = timerObject->AddComponent<TimeAnimatedController>();
    // In minutes: a key spent at 12:00:00 gives a due time of 12:30:00.
    timer_->delayTimeAfterKey = 30;
    timer_->slaider = slider_;
    timer_->textTime = text_;
    if (!withBank) return;

    // The bank is a second view of the same wait. Its target fields take the timer's own group,
    // text and slider, while textTime is a separate text into which the remaining time is
    // mirrored.
    Platform::GameObject* bankObject = UiObject("KeyBank", top);
    bank_ = bankObject->AddComponent<TimeAnimatedBankController>();
    bank_->canvasGroup1 = UiObject("Wait", bankObject)->AddComponent<Platform::CanvasGroup>();
    bank_->canvasGroup2 = UiObject("Idle", bankObject)->AddComponent<Platform::CanvasGroup>();
    bank_->canvasGroupTarget = group_;
    bank_->textTimeTarget = text_;
    bank_->slaiderTarget = slider_;
    bank_->textTime = UiObject("MirrorTime", bankObject)->AddComponent<Platform::Text>();
    speedUp_ = UiObject("SpeedUp", bankObject)->AddComponent<Platform::Button>();
    bank_->buttonSpeedUp = speedUp_;
  }
  // Moves the wall clock, then runs one real second (a tick of the timer).
  void Tick(milliseconds forward = milliseconds(0)) {
    // The frames move the wall clock too, so the total step is the argument plus one second.
    // Tick(minutes(10)) from just after 12:00:00 ends just after 12:10:01, which reads 0:19:58 on
    // a 30 minute wait.
    engine_->WallClock().Advance(forward);
    Frames(60);
  }
  void InitialiseAds() {
    ads_->Initialize("test-id", true, {});
    Frames(1);
  }

  Platform::ScriptedAdvertising* ads_ = nullptr;
  Economy::KeyDisplayPanelController* keyPanel_ = nullptr;
  TimeAnimatedController* timer_ = nullptr;
  TimeAnimatedBankController* bank_ = nullptr;
  Platform::CanvasGroup* group_ = nullptr;
  Platform::Text* text_ = nullptr;
  Platform::Slider* slider_ = nullptr;
  Platform::Button* speedUp_ = nullptr;
};

TEST_F(KeyTimerTest, AThirtyMinuteWaitCountsDownEachSecondThenGrantsOneKeyAndFadesOut) {
  Record().keyCount = 1;
  MakeOverlay();
  Frames(2);
  EXPECT_FALSE(timer_->IsShow());
  // An empty due time is the record's form for no wait running.
  EXPECT_EQ(Record().nextKeyTime, "");

  keyPanel_->AddCash(-1, true);  // the last key is spent at 12:00:00
  Frames(2);
  EXPECT_TRUE(timer_->IsShow());
  EXPECT_EQ(Record().nextKeyTime, "2026-12-22T12:30:00Z");
  // Two frames after the spend about 29 min 59.97 s are left, and cutting off the fraction gives
  // 59 seconds, not a rounded 0:30:00.
  EXPECT_EQ(text_->text(), "0:29:59");  // components are truncated
  // The bar moves by whole minutes: 29 of 30 left gives about 0.033. Counting the 59 seconds as
  // well would give under 0.001 and fail the tolerance.
  EXPECT_NEAR(slider_->value(), 1 - 29.0 / 30, 1e-6);
  Tick();
  EXPECT_EQ(text_->text(), "0:29:58");
  Frames(30);
  EXPECT_FLOAT_EQ(group_->alpha(), 1);  // faded in over 0.5 s

  // Past 12:30:00: the wait shows 0:00:00 for a second, then the key.
  Tick(minutes(29) + seconds(58));
  EXPECT_EQ(text_->text(), "0:00:00");
  // The tick that finds the wait over only shows zero. The key is granted by the tick after it, so
  // the balance must not have moved yet.
  EXPECT_EQ(Record().keyCount, 0);
  Tick();
  EXPECT_EQ(Record().keyCount, 1);
  EXPECT_EQ(Record().nextKeyTime, "");
  Frames(2);
  EXPECT_FALSE(timer_->IsShow());
  Frames(40);
  EXPECT_FLOAT_EQ(group_->alpha(), 0);
  Tick(minutes(40));
  EXPECT_EQ(Record().keyCount, 1) << "keys only come while the balance is 0";
}

TEST_F(KeyTimerTest, AWaitThatRanOutWhileClosedShowsZeroForASecondThenGrantsOneKeyOnly) {
  // Closed at 12:10 with no key, reopened at 14:00: four waits' worth passed.
  Record().keyCount = 0;
  // The due time is 80 minutes in the past at 14:00, enough for further whole waits, yet it stands
  // for a single finished wait.
  Record().nextKeyTime = "2026-12-22T12:40:00Z";
  engine_->WallClock().Set(At("2026-12-22T14:00:00"));
  MakeOverlay();
  Frames(2);
  EXPECT_TRUE(timer_->IsShow());
  EXPECT_EQ(text_->text(), "0:00:00");
  EXPECT_EQ(Record().keyCount, 0);
  Frames(60);
  EXPECT_EQ(Record().keyCount, 1);
  // Two more ticks pass with the balance at 1. A timer that paid out the missed waits one by one
  // would raise it here.
  Frames(120);
  EXPECT_EQ(Record().keyCount, 1);
  EXPECT_FALSE(timer_->IsShow());
}

TEST_F(KeyTimerTest, AWaitStillRunningWhenReopenedGoesOnWithTheTimeThatPassed) {
  Record().keyCount = 0;
  Record().nextKeyTime = "2026-12-22T12:20:00Z";
  engine_->WallClock().Set(At("2026-12-22T12:05:00"));
  MakeOverlay();
  Frames(2);
  // From 12:05:00 to 12:20:00 is 15 minutes, and the two frames already run bring the truncated
  // reading down to 14:59.
  EXPECT_EQ(text_->text(), "0:14:59");
  EXPECT_EQ(Record().nextKeyTime, "2026-12-22T12:20:00Z") << "the stored wait is kept, not restarted";
}

TEST_F(KeyTimerTest, TheClockSetBackRestartsTheWaitOnTheNextTick) {
  Record().keyCount = 0;
  MakeOverlay();
  Frames(2);
  Tick(minutes(10));
  EXPECT_EQ(text_->text(), "0:19:58");
  // The stored due time of 12:30:00 is now 2 h 20 min away, far more than a full wait. The next
  // tick drops it and counts 30 minutes from the new time.
  engine_->WallClock().Set(At("2026-12-22T10:10:00"));
  Frames(60);
  EXPECT_EQ(text_->text(), "0:30:00");
  // The last digit is left out because the restarting tick falls somewhere within the second just
  // run, so the stored time may end in 00 or 01.
  EXPECT_EQ(Record().nextKeyTime.substr(0, 18), "2026-12-22T10:40:0");
}

TEST_F(KeyTimerTest, TheRecordFormIsIsoUtcToTheSecondAndOtherFormsMeanNoWaitWithAWarning) {
  using Platform::UtcClock;
  auto moment = UtcClock::Parse("2026-12-22T10:00:00Z");
  // A fatal check, since the lines after it dereference the result.
  ASSERT_TRUE(moment);
  EXPECT_EQ(UtcClock::Format(*moment), "2026-12-22T10:00:00Z");
  // The fraction is cut, not rounded: 999 ms past the second still formats as that second.
  EXPECT_EQ(UtcClock::Format(*moment + milliseconds(999)), "2026-12-22T10:00:00Z") << "to the second";
  EXPECT_EQ(UtcClock::Format(*UtcClock::Parse("2024-02-29T23:59:59Z")), "2024-02-29T23:59:59Z");

  // Older builds wrote the device culture's general form; others are damage.
  const std::vector<std::string> refused = {
      "12/22/2026 10:00:00 AM", "22.12.2026 10:00:00",       "2026-12-22T10:00:00",
      "2026-12-22 10:00:00Z",   "2026-12-22T10:00:00+01:00", "2026-02-30T10:00:00Z",
      "2026-12-22T24:00:00Z",   "2026-12-22T10:60:00Z",      "garbage",
      "2026-12-22T1O:00:00Z",   " 2026-12-22T10:00:00Z"};
  // Apart from the two culture forms and the plain word, each entry breaks one rule: no Z, a space
  // for the T, an offset instead of Z, 30 February, hour 24, minute 60, a letter O in place of a
  // zero, or a leading space.
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(UtcClock::Parse(text));
  }

  for (const std::string& text : {std::string("12/22/2026 10:00:00 AM"), std::string("garbage")}) {
    SCOPED_TRACE(text);
    // The old engine has to go first. SetUp builds the new one before assigning it, so without
    // this line two engines would exist at once for a moment.
    engine_ = nullptr;
    SetUp();
    Record().keyCount = 0;
    Record().nextKeyTime = text;
    MakeOverlay();
    Frames(1);
    // The log capture belongs to the fixture and is not renewed by SetUp, so lines of earlier
    // rounds are still in it. Including the round's own text keeps an earlier warning from passing
    // this check.
    EXPECT_TRUE(log_.Contains("nextKeyTime: \"" + text + "\" is not a time", Platform::LogLevel::Warning));
    // No wait was running; the balance of 0 starts a new one over the bad text.
    Frames(1);
    EXPECT_TRUE(timer_->IsShow());
    EXPECT_EQ(Record().nextKeyTime, "2026-12-22T12:30:00Z");
  }
}

TEST_F(KeyTimerTest, ACompletedVideoTakesFiveMinutesOffAndLoadsTheNextOne) {
  // Comes before the overlay, because the bank requests its first video as it starts up and asks
  // nothing of a service that is not initialised.
  InitialiseAds();
  Record().keyCount = 0;
  MakeOverlay(true);
  Frames(2);
  EXPECT_TRUE(speedUp_->interactable()) << "loaded";
  // 30:00 less 17:28.5 is 12:31.5, and the second that Tick runs takes it to about 12:30.5. The
  // half second keeps the reading away from the point where a single frame would change the
  // truncated value.
  Tick(minutes(17) + seconds(29) - milliseconds(500));  // 0:12:30.5 left at the next tick
  EXPECT_EQ(text_->text(), "0:12:30");
  Frames(1);
  EXPECT_EQ(bank_->textTime->text(), "0:12:30");  // the mirror, a frame behind

  bank_->OnPressSpeedUp();
  EXPECT_FALSE(speedUp_->interactable()) << "disabled while it shows";
  Frames(3);
  // The five minutes come off the stored due time, 12:30:00 to 12:25:00, so the gain is already in
  // the record before the timer's text catches up on its next tick.
  EXPECT_EQ(Record().nextKeyTime, "2026-12-22T12:25:00Z");
  EXPECT_TRUE(log_.Contains("Rewarded ad completed", Platform::LogLevel::Info));
  Frames(56);
  // 60 frames have run since the 0:12:30 reading, which is one tick: 12:29.5 less the five minutes
  // is 7:29.5.
  EXPECT_EQ(text_->text(), "0:07:29");
  EXPECT_TRUE(speedUp_->interactable()) << "the next one is loaded";
  // One show and two loads: the first load at start-up, the second after the video was used up.
  EXPECT_EQ(ads_->Calls(), (std::vector<std::string>{"initialize test", "load rewardedVideo", "show rewardedVideo",
                                                     "load rewardedVideo"}));

  // At 0:03:00 the video takes the rest: the next tick shows 0:00:00 and
  // the key comes one tick later.
  Tick(minutes(4) + seconds(29) - seconds(1));
  // 7:29.5 less the 4:28 jump and the second run by Tick leaves 3:00.5.
  EXPECT_EQ(text_->text(), "0:03:00");
  bank_->OnPressSpeedUp();
  Frames(60);
  // Five minutes off a three minute rest puts the due time about two minutes into the past, which
  // reads as zero and not as a negative time.
  EXPECT_EQ(text_->text(), "0:00:00");
  EXPECT_EQ(Record().keyCount, 0);
  Frames(60);
  EXPECT_EQ(Record().keyCount, 1);
}

TEST_F(KeyTimerTest, ASkippedVideoChangesNothingAndReloads) {
  InitialiseAds();
  ads_->autoFinish = AdsShowCompletionState::Skipped;
  Record().keyCount = 0;
  MakeOverlay(true);
  Frames(2);
  // Kept as a copy, since Record() hands out the live record and a reference would follow any
  // change.
  const std::string due = Record().nextKeyTime;
  bank_->OnPressSpeedUp();
  Frames(4);
  EXPECT_EQ(Record().nextKeyTime, due);
  EXPECT_TRUE(log_.Contains("Rewarded ad skipped", Platform::LogLevel::Info));
  EXPECT_TRUE(speedUp_->interactable());
  // A skipped video is used up just like a watched one, so a new load has to follow before the
  // button can come back.
  EXPECT_EQ(ads_->Calls().back(), "load rewardedVideo");
}

TEST_F(KeyTimerTest, TheSpeedUpStaysDisabledWithoutAServiceOrAfterAFailedLoadOrShow) {
  // An empty load or show means that stage succeeds. A null logged means that no error line is
  // checked for.
  struct Case {
    const char* name;
    bool initialise;
    std::optional<Platform::AdsLoadError> load;
    std::optional<Platform::AdsShowError> show;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"not initialised", false, {}, {}, nullptr},
      {"load fails", true, Platform::AdsLoadError::NoFill, {}, "Error loading Ad Unit rewardedVideo: NO_FILL - "},
      {"show fails",
       true,
       {},
       Platform::AdsShowError::InternalError,
       "Error showing Ad Unit rewardedVideo: INTERNAL_ERROR - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_ = nullptr;
    SetUp();
    if (c.initialise) InitialiseAds();
    // Failures are scripted before the overlay is made, because its first load goes out within the
    // frames that follow.
    ads_->loadFailure = c.load;
    ads_->showFailure = c.show;
    Record().keyCount = 0;
    MakeOverlay(true);
    Frames(3);
    // Only this case gets as far as a loaded video. The button must first be live, or the final
    // check would pass without any show having been tried.
    if (c.show) {
      EXPECT_TRUE(speedUp_->interactable());
      bank_->OnPressSpeedUp();
      Frames(3);
    }
    EXPECT_FALSE(speedUp_->interactable());
    if (c.logged) {
      EXPECT_TRUE(log_.Contains(c.logged, Platform::LogLevel::Error));
    }
    if (!c.initialise) {
      EXPECT_TRUE(ads_->Calls().empty()) << "nothing is asked of a service that is not there";
    }
  }
}

TEST_F(KeyTimerTest, TheSnapshotShowsTheTimerAndTheService) {
  InitialiseAds();
  Record().keyCount = 0;
  MakeOverlay();
  Frames(2);
  Platform::Json snapshot = Platform::Snapshot::Take();
  const Platform::Json& timer = snapshot["keyTimer"];
  EXPECT_EQ(timer["keys"], 0);
  EXPECT_EQ(timer["running"], true);
  EXPECT_EQ(timer["nextKeyTime"], "2026-12-22T12:30:00Z");
  // Whole seconds, truncated: 1800 less two frames is about 1799.97.
  EXPECT_EQ(timer["secondsLeft"], 1799);
  EXPECT_EQ(snapshot["ads"]["initialised"], true);
  EXPECT_EQ(snapshot["ads"]["showing"], false);
}

// The story step against each way an advertisement can go: it always ends,
// and the input is never left blocked.
class AdStepTest : public KeyTimerTest {
 protected:
  void SetUp() override {
    KeyTimerTest::SetUp();
    ui_ = UiObject("UI")->AddComponent<Presentation::UIManager>();
    step_ = UiObject("Step")->AddComponent<ActionADSShower>();
    // Runs a frame so that the new components are set up before a test executes the step.
    Frames(1);
  }
  // A counter, not a switch: every block needs its own release, and the input is free only at 0.
  int Blocked() const { return ui_->globalInputBlockerCounter; }

  Presentation::UIManager* ui_ = nullptr;
  ActionADSShower* step_ = nullptr;
};

TEST_F(AdStepTest, AWatchedAdvertisementHoldsTheStoryUntilItEndsAndFreesTheInputOnceItIsUp) {
  InitialiseAds();
  // With no scripted ending the advertisement stays up until the test calls Finish.
  ads_->autoFinish.reset();
  step_->Execute();
  EXPECT_TRUE(step_->IsExecuting());
  EXPECT_EQ(Blocked(), 1);
  Frames(3);  // loaded, shown, up
  EXPECT_TRUE(ads_->Status().showing);
  EXPECT_EQ(Blocked(), 0) << "the panel takes the taps itself";
  // Ten seconds, as long as the wait after which the step gives up on a silent service. Still
  // executing here shows that this limit ended when the advertisement came up.
  Frames(600);
  EXPECT_TRUE(step_->IsExecuting()) << "no time-out once the advertisement is up";
  ads_->Finish(AdsShowCompletionState::Skipped);
  Frames(2);
  EXPECT_FALSE(step_->IsExecuting());
  EXPECT_EQ(Blocked(), 0);
}

TEST_F(AdStepTest, WithoutAnAdvertisementTheStepGoesOnAndTheInputIsFree) {
  struct Case {
    const char* name;
    bool initialise;
    std::optional<Platform::AdsLoadError> load;
    std::optional<Platform::AdsShowError> show;
    int frames;  // until it has gone on
  };
  // The frame counts grow with the stage that fails: one when there is no service to ask, one more
  // for the answer to the load, and another for the answer to the show.
  const std::vector<Case> cases = {
      {"not initialised", false, {}, {}, 1},
      {"load fails", true, Platform::AdsLoadError::NoFill, {}, 2},
      {"show fails", true, {}, Platform::AdsShowError::NotReady, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_ = nullptr;
    SetUp();
    if (c.initialise) InitialiseAds();
    // Has to precede Execute, which sends the load request.
    ads_->loadFailure = c.load;
    ads_->showFailure = c.show;
    step_->Execute();
    Frames(c.frames);
    EXPECT_FALSE(step_->IsExecuting());
    EXPECT_EQ(Blocked(), 0);
    EXPECT_TRUE(Platform::EventSystem::Get().enabled());
  }
}

// A service that takes the request and never answers.
class SilentAdvertising : public Platform::ScriptedAdvertising {
 public:
  // Drops the request without telling the listener of success or failure, so nothing but the
  // step's own time limit can end the wait.
  void Load(const std::string&, Platform::Ref<Platform::Object>) override {}
};

TEST_F(AdStepTest, AServiceThatNeverAnswersTimesOutWithTheInputFree) {
  Platform::AdvertisingService::Use(std::make_unique<SilentAdvertising>());
  // The new service starts out uninitialised. Without this call the step would end at once, as in
  // the case with no service, and never reach its time limit.
  Platform::AdvertisingService::Get().Initialize("id", false, {});
  step_->Execute();
  // 599 frames are just under ten seconds and the three further ones pass it, so the two checks
  // close in on the limit from both sides.
  Frames(599);
  EXPECT_TRUE(step_->IsExecuting());
  EXPECT_EQ(Blocked(), 1);
  Frames(3);
  EXPECT_FALSE(step_->IsExecuting());
  EXPECT_EQ(Blocked(), 0);
  EXPECT_TRUE(log_.Contains("no advertisement came up", Platform::LogLevel::Warning));
}

// Records what the advertising service tells it.
class AdListenerProbe : public Platform::Behaviour,
                        public Platform::IAdsLoadListener,
                        public Platform::IAdsShowListener {
  PLATFORM_OBJECT(AdListenerProbe, Platform::Behaviour)

 public:
  // Not owned. The test sets it before the first request, because the callbacks that record
  // something write through it without a check.
  std::vector<std::string>* events = nullptr;
  void OnAdLoaded(const std::string& id) override { events->push_back("loaded " + id); }
  void OnAdFailedToLoad(const std::string& id, Platform::AdsLoadError e, const std::string&) override {
    events->push_back("load failed " + id + " " + Platform::Name(e));
  }
  void OnShowFailure(const std::string& id, Platform::AdsShowError e, const std::string&) override {
    events->push_back("show failed " + id + " " + Platform::Name(e));
  }
  void OnShowStart(const std::string& id) override { events->push_back("start " + id); }
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string& id, AdsShowCompletionState s) override {
    events->push_back("complete " + id + " " + Platform::Name(s));
  }
};

// The house-ad provider with the game's own panel template.
class HouseAdTest : public KeyTimerTest {
 protected:
  void SetUp() override {
    KeyTimerTest::SetUp();
    // Must be set before the first show, so that the panel's template is found in the content
    // folder beside the tests.
    Platform::Resources::Get().SetContentRoot(std::filesystem::path(STORYGAME_TESTS_DIR) / ".." / "content");
    auto ads = std::make_unique<Platform::HouseAds>();
    // The plain pointer is taken before the move, since ads is empty afterwards and the service
    // holds the provider from then on.
    house_ = ads.get();
    Platform::AdvertisingService::Use(std::move(ads));
    listener_ = UiObject("Listener")->AddComponent<AdListenerProbe>();
    listener_->events = &events;
  }
  // Initialises, loads and shows; the panel is up afterwards.
  Platform::HouseAdPanel* ShowOne() {
    house_->Initialize("house-test", false, {});
    house_->Load("rewardedVideo", Platform::Ref<Platform::Object>(listener_));
    // The loaded answer arrives within this frame, and a show is only accepted after a load.
    Frames(1);
    house_->Show("rewardedVideo", Platform::Ref<Platform::Object>(listener_));
    Frames(1);
    auto* found = Platform::Engine::Current().Scenes().FindObject("/HouseAd");
    // Gives null when no panel came up, so callers assert on the result before using it.
    return found ? found->GetComponent<Platform::HouseAdPanel>() : nullptr;
  }

  Platform::HouseAds* house_ = nullptr;
  AdListenerProbe* listener_ = nullptr;
  std::vector<std::string> events;
};

TEST_F(HouseAdTest, TheCloseButtonAppearsWhenTheCountdownEndsAndClosingCountsAsWatched) {
  Platform::HouseAdPanel* panel = ShowOne();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded rewardedVideo", "start rewardedVideo"}));
  EXPECT_TRUE(house_->Status().showing);
  EXPECT_EQ(panel->countdownText->text(), "15");
  EXPECT_FALSE(panel->closeButton->gameObject()->activeSelf());
  EXPECT_EQ(house_->Status().closePath, "");
  // 14 of the 15 seconds. The text counts whole seconds left, so it reads 1 here, and the next 60
  // frames bring the button.
  Frames(14 * 60);
  EXPECT_EQ(panel->countdownText->text(), "1");
  Frames(60);
  EXPECT_TRUE(panel->closeButton->gameObject()->activeInHierarchy());
  EXPECT_EQ(house_->Status().closePath, "/HouseAd/Close");
  panel->closeButton->Press();
  Frames(2);
  EXPECT_EQ(events.back(), "complete rewardedVideo COMPLETED");
  EXPECT_FALSE(house_->Status().showing);
  EXPECT_EQ(Platform::Engine::Current().Scenes().FindObject("/HouseAd"), nullptr);

  // Used up: a second show needs a new load.
  house_->Show("rewardedVideo", Platform::Ref<Platform::Object>(listener_));
  Frames(1);
  EXPECT_EQ(events.back(), "show failed rewardedVideo NOT_READY");
}

TEST_F(HouseAdTest, TheBackKeyBeforeTheEndSkipsAndReachesNothingBelow) {
  int below = 0;
  auto keys = Platform::KeyInput::Get().keyPressed.Subscribe([&](const std::string&) { ++below; });
  ASSERT_NE(ShowOne(), nullptr);
  // One second into a countdown of 15, so the close button is not there yet and the back key is an
  // early exit.
  Frames(60);
  Platform::KeyInput::Get().Press("escape");
  Frames(2);
  EXPECT_EQ(events.back(), "complete rewardedVideo SKIPPED");
  EXPECT_EQ(below, 0) << "the story must not step back under the advertisement";
  // A second press with the panel gone. It proves that the subscriber does receive keys, so the 0
  // before it came from the panel holding the key back.
  Platform::KeyInput::Get().Press("escape");
  Frames(1);
  EXPECT_EQ(below, 1) << "the keys are the game's again";
}

TEST_F(HouseAdTest, WithoutAGameIdentifierNothingInitialisesAndNothingShows) {
  house_->Initialize("", false, {});
  house_->Load("rewardedVideo", Platform::Ref<Platform::Object>(listener_));
  // Both requests are still answered, each with its own reason, so a caller waiting on the
  // listener is not left hanging.
  house_->Show("rewardedVideo", Platform::Ref<Platform::Object>(listener_));
  Frames(1);
  EXPECT_FALSE(house_->IsInitialized());
  EXPECT_EQ(events, (std::vector<std::string>{"load failed rewardedVideo INITIALIZE_FAILED",
                                              "show failed rewardedVideo NOT_INITIALIZED"}));
}

}  // namespace

REGISTER_TYPE(AdListenerProbe) {}

}  // namespace EconomyTest
