/*
 * Plays quiz attempts in a mini-game window against a controlled clock and checks which question
 * comes next, when the attempt ends and what it pays. Two table tests call the window's static
 * rules for mode and reward directly; the others go through the fixture. There, Quiz writes the
 * questions as game strings and sets the window's options, Start opens the window and begins the
 * attempt, and Answer and Wait drive it on while Shown reads the question back. An option that
 * Quiz also sets has to be changed after the Quiz call, or it is overwritten.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Game/Presentation/StoryUiFixture.h"
#include "Minigames/MGTimeController.h"
#include "Minigames/MGWindow.h"
#include "Persistence/SaveManager.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Time/Clock.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Text/GameStrings.h"
#include "Windows/WindowManager.h"

using Minigames::MGTimeController;
using Minigames::MGWindow;
using Mode = MGWindow::MgMode;

// The cases differ in how many parts the separators cut: two parts give Default, three or four
// give MultiQuestions, and a single part gives the yes/no mode or MG2048. A trailing separator
// adds no part, so "Paris_Rome_" still counts as two.
TEST(MGWindowModes, TheFirstFrameSelectsTheModeAndItsTrailingSeparatorTheRightButton) {
  struct Case {
    std::string frame;
    Mode mode;
  };
  const std::vector<Case> cases = {
      {"Paris_Rome", Mode::Default},
      {"Paris_Rome_", Mode::Default},
      {"The sea is salty_", Mode::YesNoMultiQuestions},
      {"The sea is salty", Mode::YesNoMultiQuestions},
      {"Capital?_Paris_Rome", Mode::MultiQuestions},
      {"Capital?_Paris_Rome_", Mode::MultiQuestions},
      {"Reach 2048", Mode::MG2048},
      {"a_b_c_d", Mode::MultiQuestions},
  };
  for (const auto& c : cases) EXPECT_EQ(MGWindow::ModeOf(c.frame), c.mode) << c.frame;
}

// The expected values fit a share of left + 0.4, capped at 1: 0.3 left pays 0.7 of 10, which is 7,
// and 0 left pays 4. Time below zero counts as zero, and a result under one coin is raised to 1,
// even when the base is 0 coins.
TEST(MGWindowReward, PaysInFullAboveSixtyPercentAndNeverLessThanOne) {
  struct Case {
    float left;
    int coins, paid;
  };
  const std::vector<Case> cases = {{0.75f, 10, 10}, {0.6f, 10, 10}, {0.3f, 10, 7}, {0.0f, 10, 4},
                                   {-0.5f, 10, 4},  {1.0f, 1, 1},   {0.0f, 1, 1},  {0.5f, 0, 1}};
  for (const auto& c : cases) EXPECT_EQ(MGWindow::CheckReward(c.left, c.coins), c.paid) << c.left << " of " << c.coins;
}

namespace {

struct MGWindowTest : StoryUi::Fixture {
  MGWindowTest() {
    // The memory store goes in before the save data is reset. The win test depends on this fresh
    // state, since it expects isFirstMG to be true.
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
    Persistence::SaveManager::ResetSaveData();
    // A fixed start time lets the tests move the countdown by exact amounts through Wait.
    engine.WallClock().Set(*Platform::Clock::ParseIso("2026-12-22T10:00:00"));
    auto* manager = Rect("Windows", Canvas("WindowsCanvas", 20), {540, 960}, {1080, 1920});
    manager->AddComponent<Windows::WindowManager>();
    window = MakeWindow<MGWindow>(manager, "MGWindow", {1000, 1800});
    window->timeController =
        Rect("Time", window->gameObject(), {500, 1700}, {800, 40})->AddComponent<MGTimeController>();
    window->questionText =
        Rect("Question", window->gameObject(), {500, 1200}, {900, 400})->AddComponent<Platform::Text>();
    for (int i = 0; i < 2; ++i) {
      auto* b = Rect("Answer" + std::to_string(i), window->gameObject(), {250.0f + 500 * i, 400}, {400, 200});
      window->buttons.push_back(b->AddComponent<Platform::Button>());
      window->buttonsText.push_back(Rect("Caption", b, {200, 100}, {380, 180})->AddComponent<Platform::Text>());
    }
  }

  // A quiz of Default frames "L<level>F<frame>_other" under "Q".
  void Quiz(std::vector<int> framesPerLevel, double minutes = 3) {
    Text::GameStrings::SetString("Q_QU", "Pick the first");
    for (size_t level = 0; level < framesPerLevel.size(); ++level)
      for (int f = 0; f < framesPerLevel[level]; ++f)
        Text::GameStrings::SetString(Frame(static_cast<int>(level), f),
                                     "L" + std::to_string(level) + "F" + std::to_string(f) + "_other");
    window->SetID("Q");
    window->SetDuration(minutes);
    window->NumberOfLevels = static_cast<int>(framesPerLevel.size());
    // Out of reach for the short quizzes here, so right answers don't end the attempt; a test
    // about winning lowers it after calling Quiz.
    window->NumberOfWins = 100;
    window->CointsWinCount = 10;
    window->RandomNextFrame = false;
  }
  static std::string Frame(int level, int f) { return "Q_" + std::to_string(level) + "_" + std::to_string(f); }
  // The frame on show, as its "L<level>F<frame>" name.
  std::string Shown() const { return window->buttonsText[0]->text(); }
  // With exactly two buttons, 1 - WinButton() is the wrong one. The 0.4 s that follow let the
  // window move on, so Shown() then reads the next question.
  void Answer(bool right) {
    window->OnPressButton(right ? window->WinButton() : 1 - window->WinButton());
    Seconds(0.4f);
  }
  void Start() {
    window->Open();
    window->StartMG();
    Frames(1);
  }
  // The clock jumps in one step and a single frame lets the window notice it, so Wait(31) costs
  // one frame and not 31 s of them.
  void Wait(double seconds) {
    engine.WallClock().Advance(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
    Frames(1);
  }

  MGWindow* window = nullptr;
};

}  // namespace

TEST_F(MGWindowTest, FailedFramesComeBackAfterTheRestOfTheLevelInFailingOrder) {
  Quiz({3, 1});
  window->RandomNextFrame = true;
  Start();
  // The draw is random, so the first two names are recorded as they come; they are L0F0 and L0F1
  // in either order.
  std::vector<std::string> shown{Shown()};
  Answer(false);
  shown.push_back(Shown());
  Answer(false);
  // With two frames left the first of them is drawn; the level's last frame comes last.
  EXPECT_EQ(Shown(), "L0F2");
  Answer(true);
  EXPECT_EQ(Shown(), shown[0]);
  Answer(true);
  EXPECT_EQ(Shown(), shown[1]);
  Answer(true);
  EXPECT_EQ(Shown(), "L1F0");  // level 0 is used up: the next level
  EXPECT_EQ(window->CurrentLevel(), 1);
}

TEST_F(MGWindowTest, AThirdOfTheTimeMovesToTheNextLevelAndDropsItsFailedFrames) {
  Quiz({5, 5, 5}, 1.5);  // 90 s
  Start();
  EXPECT_EQ(Shown(), "L0F0");
  Answer(false);
  EXPECT_EQ(window->FailLevelKeys(), (std::vector<int>{0}));
  Wait(31);  // 31 + 15 penalty: past the first third
  EXPECT_EQ(window->CurrentLevel(), 1);
  EXPECT_TRUE(window->FailLevelKeys().empty());
  EXPECT_EQ(Shown(), "L0F1");  // the frame on show stays
  Answer(true);
  EXPECT_EQ(Shown(), "L1F0");
  // About 15 + 31 + 30 = 76 of 90 s are now used: past the second third at 60 s, but with time
  // left, so no result is shown yet.
  Wait(30);
  EXPECT_EQ(window->CurrentLevel(), 2);
  EXPECT_FALSE(window->ResultShown());
}

TEST_F(MGWindowTest, AWrongAnswerTakesFifteenSecondsAndWithLessLeftEndsTheAttempt) {
  Quiz({10}, 0.5);  // 30 s
  Start();
  Wait(10);
  const double before = window->timeController->SecondsLeft();
  Answer(false);
  EXPECT_NEAR(before - window->timeController->SecondsLeft(), 15, 0.5);
  EXPECT_FALSE(window->ResultShown());
  Answer(false);  // about 5 s left: the time is up at the next step
  Frames(1);
  EXPECT_TRUE(window->ResultShown());
  EXPECT_FALSE(window->ResultIsWin());
}

TEST_F(MGWindowTest, TheRequiredFrameComesAtItsStepAndAWrongAnswerAsksItAgain) {
  Quiz({6});
  Text::GameStrings::SetString("Q_RIDDLE", "Riddle_other");
  window->RequiredKey = "Q_RIDDLE";
  // One wrong and one right answer make two steps, so the riddle is the third question, ahead of
  // L0F2.
  window->NumberRequiredKey = 3;
  Start();
  Answer(false);
  Answer(true);
  EXPECT_EQ(Shown(), "Riddle");  // right answers plus frames waiting to come back: 2
  Answer(false);
  EXPECT_EQ(Shown(), "Riddle");  // nothing put back: the frame before it is not asked twice
  EXPECT_EQ(window->FailLevelKeys(), (std::vector<int>{0}));
  Answer(true);
  EXPECT_EQ(Shown(), "L0F2");
  // A required frame that is also a frame of a level stays out of the pool.
  window->RequiredKey = Frame(0, 1);
  // InitKeys builds the pool anew: frames 0 and 2, already asked, are back in it, and only the
  // required frame 1 is left out.
  window->InitKeys();
  EXPECT_EQ(window->LevelKeys()[0], (std::vector<int>{0, 2, 3, 4, 5}));
}

TEST_F(MGWindowTest, AWinPaysByTheTimeLeftAndTheFirstAttemptIsFree) {
  Quiz({10}, 1);
  window->NumberOfWins = 2;
  EXPECT_TRUE(Persistence::SaveManager::SaveData().isFirstMG);
  Start();
  EXPECT_TRUE(window->Started());  // no key panel needed: the first attempt costs nothing
  EXPECT_FALSE(Persistence::SaveManager::SaveData().isFirstMG);
  // 19 of 60 s is a share of about 0.32; with 0.4 added that is 0.72 of 10 coins, paid as 7.
  Wait(41);  // about 30 % left when the second answer freezes the countdown
  Answer(true);
  Answer(true);
  Seconds(0.5f);
  EXPECT_TRUE(window->ResultShown());
  EXPECT_TRUE(window->ResultIsWin());
  EXPECT_EQ(window->ResultCoins(), 7);

  window->ResetMG();
  window->StartMG();  // not free now, and no keys to pay with
  Frames(1);
  EXPECT_FALSE(window->Started());
}
