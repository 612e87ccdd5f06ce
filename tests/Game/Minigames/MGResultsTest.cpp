// The mini-game window of the story scene, as the scene file builds it:
// the opener's step, the start panel and its key, the result panel's count
// and payout through the coin counter, the skip, the 2048 marks and the
// analytics events.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Game/SceneFlow/SceneFlowTestSupport.h"
#include "Minigames/ActionMGOpener.h"
#include "Minigames/CointsWinCountAnimator.h"
#include "Minigames/MG2048.h"
#include "Minigames/MGTimeController.h"
#include "Minigames/MGWindow.h"
#include "Minigames/ResultPanelController.h"
#include "Minigames/WinsIndicator.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AnalyticsRecorder.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/UI/Button.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace {

namespace fs = std::filesystem;
using Minigames::MGWindow;

// Runs against the real content and the "Life" scene, so the window under test has the wiring of
// the scene file and not one made up here.
class MGResultsTest : public SceneFlowTest::SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    // Content root and scene builder both have to be set before LoadNow, which builds the scene
    // from that content.
    Platform::Resources::Get().SetContentRoot(fs::path(STORYGAME_SOURCE_DIR) / "content");
    engine_->Scenes().SetSceneBuilder(Platform::DataLoader::SceneBuilder());
    LoadNow("Life");
    Frames(2);
    // Installed after the scene has loaded, so the exact event counts in the tests start from a
    // clean list.
    analytics = &Platform::AnalyticsService::UseRecorder();
    window = Presentation::UIManager::MGWindow();
    ASSERT_NE(window, nullptr);
    // The keys are made of the opener's id and a suffix, so opening with the id "Q" picks up these
    // texts.
    for (const char* key : {"HEADER", "START", "QU", "WIN", "FAIL"})
      Text::GameStrings::SetString(std::string("Q_") + key, std::string("Q ") + key);
    Text::GameStrings::SetString("Q_0_0", "right_wrong");
    Text::GameStrings::SetString("Q_0_1", "wrong_right_");
    Text::GameStrings::SetString("Q_0_2", "right_wrong");
  }

  // Fills in an opener, executes it and runs the window's opening to its end. The fields must be
  // set before Execute. Each call makes a new opener, so a test can open the window again after it
  // has closed.
  Minigames::ActionMGOpener* Open(const std::string& id, int wins, int coins, int skip = 1) {
    auto* object = Platform::GameObject::Create("Opener");
    auto* opener = object->AddComponent<Minigames::ActionMGOpener>();
    opener->ID = id;
    opener->numberOfWins = wins;
    opener->cointsWinCount = coins;
    opener->costSkip = skip;
    opener->duration = 1;
    opener->numberOfLevels = 1;
    opener->randomNextFrame = false;
    opener->Execute();
    Frames(20);  // the opening animation
    return opener;
  }
  // Counts 60 frames to the second, rounded to the nearest: 0.4 s is 24 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  Minigames::ResultPanelController& Result() { return *window->resultPanelController; }
  Minigames::CointsWinCountAnimator& Counter() { return *Result().textCounterDisplay; }

  Platform::AnalyticsRecorder* analytics = nullptr;
  MGWindow* window = nullptr;
};

// Follows one game from the free start to the closed window. The coin total is read at several
// points, because the payout is shown coin by coin but the record changes in a single step.
TEST_F(MGResultsTest, AWinCountsItsCoinsThenPaysThemOutOneByOneAndCreditsThemOnceAtTheEnd) {
  Record().isFirstMG = true;
  const int keys = Record().keyCount;
  auto* opener = Open("Q", 2, 7);
  ASSERT_TRUE(window->IsOpened());
  EXPECT_TRUE(opener->IsExecuting());
  EXPECT_TRUE(window->WaitingForStart());
  EXPECT_FALSE(window->startKeyImage->gameObject()->activeSelf()) << "the free attempt shows no key";
  EXPECT_EQ(window->winsIndicatorController->Count(), 2);

  window->StartMG();
  Frames(2);
  EXPECT_TRUE(window->Started());
  EXPECT_EQ(Record().keyCount, keys) << "the first attempt is free";
  EXPECT_FALSE(Record().isFirstMG);

  window->OnPressButton(window->WinButton());
  // Two wins are asked for, so the first right answer fills a mark and leaves the game running;
  // the second brings up the result.
  EXPECT_TRUE(window->winsIndicatorController->IsFilled(0));
  Seconds(0.4f);
  window->OnPressButton(window->WinButton());
  Seconds(0.6f);
  ASSERT_TRUE(Result().IsShow());
  EXPECT_TRUE(Result().IsWin());
  EXPECT_EQ(Result().CointsWinCount(), 7);
  EXPECT_EQ(Result().resultText->text(), "Q WIN");

  // The stack grows one coin every 0.15 s: the seventh 0.9 s after the first.
  int frames = 0;
  while (Counter().ShownValue() < 1 && frames < 120) Frames(1), ++frames;
  // Timing starts when the first coin shows, which leaves the panel's own opening out of the
  // measurement. Six gaps of 0.15 s are 0.9 s, or 54 frames. The limit of 120 keeps a stuck
  // counter from looping forever.
  int sinceFirst = 0;
  while (Counter().ShownValue() < 7 && sinceFirst < 120) Frames(1), ++sinceFirst;
  EXPECT_NEAR(sinceFirst, 54, 2);
  EXPECT_EQ(Counter().Coints().size(), 7u);

  Seconds(2);
  ASSERT_TRUE(Result().continueButton->interactable());
  // Read just before Hide, which starts the payout. At 1.2 s the total is unchanged, by 1.6 s all
  // 7 coins are there, and a second later it has not risen again.
  const int coins = Record().cointCount;
  Result().Hide();
  EXPECT_TRUE(Record().isFirstMG) << "the next attempt starts free";
  Seconds(1.2f);
  EXPECT_EQ(Record().cointCount, coins) << "nothing is credited before the last coin has flown";
  EXPECT_LT(Counter().ShownValue(), 7) << "the stack empties in step";
  Seconds(0.4f);
  EXPECT_EQ(Record().cointCount, coins + 7);
  Seconds(1);
  EXPECT_FALSE(window->IsOpened());
  EXPECT_EQ(Record().cointCount, coins + 7) << "credited once";
  EXPECT_FALSE(opener->IsExecuting());

  std::vector<std::string> events;
  // Each event is flattened to its name, level and character, so one comparison covers the
  // content, the order and the absence of extra events. A missing "Character" makes at() throw.
  for (const auto& e : analytics->Events())
    events.push_back(std::string(Platform::Analytics::EventName(e.kind)) + " " + e.level + " " +
                     e.params.at("Character"));
  const std::string name = window->FullName() + " " + Persistence::SaveManager::GetMainCharacterName();
  EXPECT_EQ(events, (std::vector<std::string>{"level_start " + name, "level_complete " + name}));
  EXPECT_NE(window->FullName().find("_MG"), std::string::npos);
}

TEST_F(MGResultsTest, ALossShowsNoCoinsCreditsNothingAndContinueOffersANewAttemptForAKey) {
  Record().isFirstMG = false;
  Record().keyCount = 2;
  Open("Q", 3, 5);
  EXPECT_TRUE(window->startKeyImage->gameObject()->activeSelf());
  window->StartMG();
  // The key is taken at the press, before the game has started.
  EXPECT_EQ(Record().keyCount, 1);
  // A paid start takes longer than the free one, which was running after two frames.
  Seconds(1.6f);
  ASSERT_TRUE(window->Started());
  // Called directly, so the test need not play out the time limit.
  window->OnTimeIsUp();
  Frames(20);
  ASSERT_TRUE(Result().IsShow());
  EXPECT_FALSE(Result().IsWin());
  EXPECT_FALSE(Counter().gameObject()->activeSelf());
  EXPECT_EQ(Result().resultText->text(), "Q FAIL");
  const int coins = Record().cointCount;
  Seconds(2);
  // After a loss, Hide leads back to the start panel. The window stays open and the opener's step
  // is not over, as it would be after a win.
  Result().Hide();
  Seconds(0.5f);
  EXPECT_FALSE(Result().IsShow());
  EXPECT_TRUE(window->IsOpened());
  EXPECT_TRUE(window->WaitingForStart());
  EXPECT_EQ(Record().cointCount, coins);
  window->StartMG();
  EXPECT_EQ(Record().keyCount, 0) << "a new attempt costs a key";
}

// The first skip costs 2 of 3 keys. The second attempt finds 1 key where 2 are needed.
TEST_F(MGResultsTest, ASkipCostsItsKeysClosesTheWindowAndEndsTheStepWithoutCoins) {
  Record().keyCount = 3;
  const int coins = Record().cointCount;
  auto* opener = Open("Q", 3, 5, 2);
  window->OnPressSckip();
  EXPECT_EQ(Record().keyCount, 1);
  // Together with the next wait this brackets the closing: still open at 1.4 s, closed by 2.4 s.
  Seconds(1.4f);
  EXPECT_TRUE(window->IsOpened()) << "the window closes 1.5 s after the skip";
  Seconds(1);
  EXPECT_FALSE(window->IsOpened());
  EXPECT_FALSE(opener->IsExecuting());
  EXPECT_EQ(Record().cointCount, coins);
  // StartMG was never called here, yet there is an event before the skip.
  ASSERT_EQ(analytics->Events().size(), 2u);
  EXPECT_EQ(analytics->Events()[1].kind, Platform::AnalyticsEventKind::LevelSkip);

  // Not enough keys: nothing is spent and the window stays.
  opener = Open("Q", 3, 5, 2);
  window->OnPressSckip();
  Seconds(2);
  EXPECT_TRUE(window->IsOpened());
  EXPECT_EQ(Record().keyCount, 1);
}

TEST_F(MGResultsTest, AnOpenerWithoutAnIdEndsAtOnceAndTheWindowStaysClosed) {
  auto* opener = Open("", 3, 5);
  EXPECT_FALSE(window->IsOpened());
  EXPECT_FALSE(opener->IsExecuting());
}

// Marks stand for 4, 8, 16, 32 and 64, so a value's mark is log2(value) - 2: 8 fills mark 1 and 64
// fills mark 4, the last.
TEST_F(MGResultsTest, TheBoardFillsOneMarkPerNewLargestTileUpToTheGoal) {
  Text::GameStrings::SetString("B_0_0", "2048");
  Open("B", 64, 5);
  ASSERT_EQ(window->mode, MGWindow::MgMode::MG2048);
  EXPECT_EQ(window->winsIndicatorController->Count(), 5) << "log2(64) - 1 marks";
  window->StartMG();
  Seconds(0.5f);
  int tiles = 0;
  for (int v : window->mg2048Controller->Values()) tiles += v != 0;
  EXPECT_EQ(tiles, 2);
  // The steps are reported by hand instead of played. A step fills its own mark and no earlier
  // one, so mark 0 stays empty.
  window->OnMG2048Step(8);
  EXPECT_TRUE(window->winsIndicatorController->IsFilled(1));
  EXPECT_FALSE(window->winsIndicatorController->IsFilled(0));
  // Reaching the last mark wins although some marks before it were never filled.
  window->OnMG2048Step(64);
  Seconds(0.6f);
  ASSERT_TRUE(Result().IsShow());
  EXPECT_TRUE(Result().IsWin());
}

}  // namespace

// Uses a bare engine and one row of marks, without the window. Completion depends on the index
// alone: touching the last mark reports it, whatever value is set and however many others are
// filled.
TEST(WinsIndicator, SetWinOutsideTheMarksDoesNothingAndTheLastMarkCompletesEvenWhenCleared) {
  Platform::Engine engine;
  Platform::Resources::Get().SetContentRoot(fs::path(STORYGAME_SOURCE_DIR) / "content");
  engine.Scenes().CreateScene("Test");
  auto* row = Platform::GameObject::Create("Row");
  row->UseRectTransform();
  auto* marks = row->AddComponent<Minigames::WinsIndicator>();
  marks->winsIndicatorPrefab = Platform::AssetRef<Platform::Template>("Minigames/WinMark");
  int completed = 0;
  marks->onLevelComplete = [&] { ++completed; };
  marks->InitContent(3);
  ASSERT_EQ(marks->Count(), 3);
  // With three marks the valid indices are 0 to 2, so these two calls lie just past either end.
  marks->SetWin(3, true);
  marks->SetWin(-1, true);
  EXPECT_EQ(completed, 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(marks->IsFilled(i));
  marks->SetWin(1, true);
  EXPECT_TRUE(marks->IsFilled(1));
  ASSERT_EQ(marks->Count(), 3);
  // Index 2 is the last, so completion is reported even though the mark is being cleared and mark
  // 0 is empty.
  marks->SetWin(2, false);
  EXPECT_EQ(completed, 1);
  marks->ResetWin();
  EXPECT_FALSE(marks->IsFilled(1));
  marks->InitContent(2);
  // The old marks need a frame to go before the count is taken.
  engine.Run(1, 1.0f / 60.0f);
  EXPECT_EQ(marks->Count(), 2) << "the old marks are gone";
}
