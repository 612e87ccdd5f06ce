/*
 * Plays a small story through the dialog windows and checks how a choice is offered, paid for,
 * recorded and resumed. BuildStory wires a chapter in which the choice writes a flag and a later
 * splitter reads it to select a branch. Tests then move on by taps and waits, and read the result
 * from the steps, the snapshot and the save record. After a restart the UI and the story are built
 * again over the kept save, so pointers from before it must be replaced.
 */
#include <gtest/gtest.h>

#include "Game/Presentation/DialogFixture.h"
#include "GameLogic/ActionSequence.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/Screen.h"
#include "Presentation/ActionChangeDialog.h"
#include "Presentation/ActionNarrativeDialog.h"
#include "StoryTestSupport.h"

using namespace GameLogic;
using DialogTest::Frames;
using DialogTest::Seconds;
using DialogTest::TapDialog;
using DialogTest::TapObject;
using Persistence::SaveManager;
using Presentation::ActionNarrativeDialog;

namespace {

// Chapter0: narration N0, the choice CH1 (option 0: line O0; option 1:
// lines O1a, O1b), then a splitter on the choice's flag (branches B0, B1).
struct Story {
  ActionChangeDialog* choice = nullptr;
  ActionNarrativeDialog *n0 = nullptr, *o0 = nullptr, *o1a = nullptr, *o1b = nullptr, *b0 = nullptr, *b1 = nullptr;
};

// The key serves twice, as the object's name and as the ID under which the step finds its line of
// text.
ActionNarrativeDialog* Narration(const std::string& key, Platform::GameObject* parent) {
  auto* step = StoryTest::Step<ActionNarrativeDialog>(key, parent);
  step->SetID(key);
  return step;
}

Story BuildStory(const std::string& triggerName, int cost) {
  DialogTest::Lines({{"N0", "Перемена."},
                     {"CH1", "Хлои (нейтральн): Куда пойти?"},
                     {"CH1_1", "Хлои: В библиотеку"},
                     {"CH1_2", "Хлои: Во двор"},
                     {"O0", "Тихо шуршат страницы."},
                     {"O1a", "Во дворе шумно."},
                     {"O1b", "Кто-то зовёт."},
                     {"B0", "Ветка ноль."},
                     {"B1", "Ветка один."}});
  Story s;
  auto* manager = StoryTest::Step<ChapterManager>("Story", nullptr);
  Platform::GameObject* chapter = StoryTest::Step<Chapter>("Chapter0", manager->gameObject())->gameObject();
  s.n0 = Narration("N0", chapter);
  s.choice = StoryTest::Step<ActionChangeDialog>("ChangeDialog_CH1", chapter);
  s.choice->SetID("CH1");
  s.choice->triggerName = triggerName;
  // A cost of 0 makes the choice free, and its buttons then show no price.
  s.choice->cost = cost;
  auto* option0 = StoryTest::Step<ActionSequence>("Option0", s.choice->gameObject());
  s.o0 = Narration("O0", option0->gameObject());
  auto* option1 = StoryTest::Step<ActionSequence>("Option1", s.choice->gameObject());
  s.o1a = Narration("O1a", option1->gameObject());
  s.o1b = Narration("O1b", option1->gameObject());
  // The position in this list is the option number that the flag and the save path store, so a new
  // order would change what existing saves mean.
  s.choice->changeData = {{"CH1_1", option0}, {"CH1_2", option1}};
  auto* split = StoryTest::Step<ActionTriggerSplitter>("triggerSplitter_T", chapter);
  // Fixed, whatever triggerName is. The splitter follows the pick only in stories built with the
  // trigger name TCH1.
  split->triggerID = "TCH1";
  s.b0 = Narration("B0", split->gameObject());
  s.b1 = Narration("B1", split->gameObject());
  // The flag's value is the index here: 1 leads to B1.
  split->actions = {s.b0, s.b1};
  return s;
}

class ActionChangeDialogTest : public ::testing::Test {
 protected:
  ActionChangeDialogTest() { Platform::Screen::Reset(); }

  // Starts the story and taps through N0 to the open choice.
  void ReachTheChoice(const std::string& triggerName, int cost) {
    // The UI comes first, so that the windows exist by the time the story's first step runs.
    ui = DialogTest::BuildDialogUi();
    story = BuildStory(triggerName, cost);
    Frames(1);
    Seconds(0.6f);
    TapDialog();
    ASSERT_FALSE(story.n0->IsExecuting());
    Seconds(0.7f);
    ASSERT_TRUE(story.choice->IsExecuting());
  }
  // Empty whenever no choice is open, which is how the tests tell that nothing is being asked.
  static Platform::Json Choices() { return Platform::Snapshot::Take()["choices"]; }
  static const std::vector<Persistence::TriggerData>& Flags() { return SaveManager::SaveData().triggerDataList; }

  StoryTest::StoryRun run;
  DialogTest::DialogUi ui;
  Story story;
};

}  // namespace

TEST_F(ActionChangeDialogTest, AFreePickWritesTheFlagRunsTheOptionAndTheLaterSplitterFollowsIt) {
  ReachTheChoice("TCH1", 0);
  EXPECT_EQ(ui.dialogs->currenteWindow.get(), ui.main);
  EXPECT_EQ(ui.main->DescriptoinText(), "Куда пойти?");
  EXPECT_EQ(Choices(), Platform::Json::parse(R"([
      {"index": 0, "text": "В библиотеку", "cost": 0, "path": "/UI/Dialogs/Main/Buttons/Option0"},
      {"index": 1, "text": "Во двор", "cost": 0, "path": "/UI/Dialogs/Main/Buttons/Option1"}])"));
  EXPECT_FALSE(ui.Button(0)->GetChild(1)->activeSelf()) << "a free choice shows no price";
  // The window has more buttons than this choice has options, and the spare one has to be hidden.
  EXPECT_FALSE(ui.Button(2)->activeSelf());
  TapDialog();
  EXPECT_TRUE(story.choice->IsExecuting()) << "only an option button moves a choice on";

  TapObject(ui.Button(1));
  EXPECT_EQ(story.choice->currentActionIndex, 1);
  ASSERT_EQ(Flags().size(), 1u);
  EXPECT_EQ(Flags()[0].triggerID, "TCH1");
  // The option number is stored as text.
  EXPECT_EQ(Flags()[0].value, "1");
  EXPECT_TRUE(Choices().empty());
  EXPECT_TRUE(story.o1a->IsExecuting());
  EXPECT_FALSE(story.o0->IsExecuting());

  // Option 1 has two lines, so it takes two rounds of waiting and tapping to reach its end.
  Seconds(0.7f);
  TapDialog();
  Seconds(0.7f);
  TapDialog();
  Frames(2);
  EXPECT_FALSE(story.choice->IsExecuting()) << "the choice ends with its option";
  EXPECT_TRUE(story.b1->IsExecuting());
  EXPECT_FALSE(story.b0->IsExecuting());
}

TEST_F(ActionChangeDialogTest, APaidOptionIsRefusedWithTooFewCoinsAndTakenWithExactlyEnough) {
  SaveManager::SaveData().cointCount = 3;
  ReachTheChoice("TCH1", 5);
  EXPECT_EQ(Choices()[0]["cost"], 5);
  Platform::GameObject* badge = ui.Button(0)->GetChild(1);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(badge->GetComponentInChildren<Platform::Text>(true)->text(), "5");

  TapObject(ui.Button(0));
  EXPECT_EQ(*ui.coinButtonClicks, 1) << "the coin counter's button runs as if tapped";
  EXPECT_EQ(SaveManager::SaveData().cointCount, 3);
  // -1 stands for no pick yet. It cannot be 0, which is a real option.
  EXPECT_EQ(story.choice->currentActionIndex, -1);
  EXPECT_EQ(Choices().size(), 2u) << "the choice stays open";
  EXPECT_TRUE(Flags().empty());

  // Exactly the price: 5 less 5 leaves 0, so the check for enough coins has to accept equality.
  SaveManager::SaveData().cointCount = 5;
  TapObject(ui.Button(0));
  EXPECT_EQ(SaveManager::SaveData().cointCount, 0);
  Platform::GameObject* top = ui.coins->gameObject()->parent();
  EXPECT_NE(top->Find("CoinFly"), nullptr) << "a coin flies from the button";
  EXPECT_EQ(ui.Blocks(), 1) << "input waits for the report";
  // The coins are already gone at this point. If this pick were handled again, a balance of 0
  // would fail the price and press the coin counter a second time, which the click count below
  // rules out.
  ui.main->OnClickChangeButton(0);  // a second pick while the report is pending
  ui.main->OnClickChangeButton(1);
  Frames(2);
  EXPECT_EQ(SaveManager::SaveData().cointCount, 0);
  EXPECT_EQ(*ui.coinButtonClicks, 1);
  EXPECT_EQ(story.choice->currentActionIndex, -1) << "reported only after 1.5 s";

  Seconds(1.45f);  // 1.5 s after the paying tap's frame, less one frame
  EXPECT_EQ(story.choice->currentActionIndex, -1);
  Frames(1);
  EXPECT_EQ(story.choice->currentActionIndex, 0);
  ASSERT_EQ(Flags().size(), 1u);
  EXPECT_EQ(Flags()[0].value, "0");
  EXPECT_TRUE(story.o0->IsExecuting());
  Seconds(0.7f);
  EXPECT_EQ(ui.Blocks(), 0) << "the payment's block went with the report";
}

TEST_F(ActionChangeDialogTest, ARestartInsideThePickedOptionResumesThereWithoutAskingAgain) {
  // No flag name: the save path alone remembers the pick.
  ReachTheChoice("", 0);
  TapObject(ui.Button(1));
  Seconds(0.7f);
  TapDialog();
  Frames(1);
  ASSERT_TRUE(story.o1b->IsExecuting());  // the narration stored the game as it started
  EXPECT_TRUE(Flags().empty());

  run.Restart();
  ui = DialogTest::BuildDialogUi();
  // Built with the same arguments and shape, because the save path stores positions and finds its
  // way back only through an identical tree.
  story = BuildStory("", 0);
  Frames(1);
  EXPECT_EQ(story.choice->currentActionIndex, 1);
  EXPECT_TRUE(story.o1b->IsExecuting());
  EXPECT_FALSE(story.o1a->IsExecuting());
  EXPECT_EQ(ui.dialogs->currenteWindow.get(), ui.narrative);
  // Leaves time for a choice window to open, so that finding none means something.
  Seconds(1.0f);
  EXPECT_TRUE(Choices().empty()) << "the choice is not asked again";
  EXPECT_EQ(ui.narrative->DescriptoinText(), "Кто-то зовёт.");
  EXPECT_TRUE(Flags().empty());
}

// Option 0 is the one that can be paid for, and 0 is also where every path
// entry starts: a resumed pick of it must not look like no pick.
TEST_F(ActionChangeDialogTest, ARestartAfterPayingForOptionZeroTakesItAgainWithoutAskingOrCharging) {
  SaveManager::SaveData().cointCount = 8;
  ReachTheChoice("TCH1", 5);
  TapObject(ui.Button(0));
  // Longer than the 1.5 s between payment and report, so the option has started.
  Seconds(1.6f);
  ASSERT_EQ(story.choice->currentActionIndex, 0);
  ASSERT_TRUE(story.o0->IsExecuting());  // its narration stored the game as it started
  ASSERT_EQ(SaveManager::SaveData().cointCount, 3);

  run.Restart();
  ui = DialogTest::BuildDialogUi();
  story = BuildStory("TCH1", 5);
  Frames(1);
  EXPECT_EQ(story.choice->currentActionIndex, 0);
  EXPECT_TRUE(story.o0->IsExecuting());
  Seconds(1.0f);
  EXPECT_TRUE(Choices().empty()) << "the choice is not asked again";
  EXPECT_EQ(ui.narrative->DescriptoinText(), "Тихо шуршат страницы.");
  EXPECT_EQ(SaveManager::SaveData().cointCount, 3) << "nothing is charged again";
  // Counted from 0 on the rebuilt UI. Only 3 coins are left against a price of 5, so a repeated
  // purchase would be refused and show up as a click here.
  EXPECT_EQ(*ui.coinButtonClicks, 0);
  ASSERT_EQ(Flags().size(), 1u);
  EXPECT_EQ(Flags()[0].value, "0");
}

TEST_F(ActionChangeDialogTest, ASavedOptionNumberTheChoiceDoesNotHaveAsksAgain) {
  ui = DialogTest::BuildDialogUi();
  story = BuildStory("TCH1", 0);
  // Chapter 0, its child 1 (the choice, after N0), then option 7. Load(2) reads the third entry,
  // and the choice only has options 0 and 1.
  Action::SavePath() = {0, 1, 7};
  Platform::LogCapture log;
  story.choice->Load(2);
  EXPECT_EQ(story.choice->currentActionIndex, -1);
  EXPECT_TRUE(log.Contains("no option with that number", Platform::LogLevel::Warning)) << log.Dump();
}

TEST_F(ActionChangeDialogTest, SteppingBackToAPickedChoiceRunsItsOptionWithoutAskingAgain) {
  ReachTheChoice("TCH1", 0);
  TapObject(ui.Button(1));
  // One round for each of O1a and O1b, which brings the story to the splitter's branch.
  for (int line = 0; line < 2; ++line) {
    Seconds(0.7f);
    TapDialog();
  }
  Frames(2);
  ASSERT_TRUE(story.b1->IsExecuting());
  Seconds(0.7f);

  Platform::KeyInput::Get().Press("escape");
  Frames(1);
  // The option has run to its end, so it finishes at once and the story is
  // back at the splitter's line, shown again.
  EXPECT_EQ(ui.narrative->GetComponent<Platform::Animator>()->GetCurrentStateName(), "Next");
  Seconds(0.7f);
  EXPECT_TRUE(Choices().empty());
  EXPECT_EQ(Flags().size(), 1u) << "no new flag";
  EXPECT_EQ(ui.dialogs->currenteWindow.get(), ui.narrative);
  EXPECT_EQ(ui.narrative->DescriptoinText(), "Ветка один.");
  TapDialog();
  EXPECT_FALSE(story.b1->IsExecuting());
}

TEST_F(ActionChangeDialogTest, SteppingBackFromInsideAnOptionNeverRunsItsStepsTwice) {
  ReachTheChoice("TCH1", 0);
  TapObject(ui.Button(1));
  Seconds(0.7f);
  ASSERT_TRUE(story.o1a->IsExecuting());

  // Stepping back leaves the option for the line before the choice.
  Platform::KeyInput::Get().Press("escape");
  Frames(1);
  ASSERT_TRUE(story.n0->IsExecuting());
  std::vector<std::string> shown;
  for (int tap = 0; tap < 3; ++tap) {
    Seconds(0.8f);
    // Read before the tap, since the tap moves the story on to the next line.
    shown.push_back(ui.narrative->DescriptoinText());
    TapDialog();
    Frames(2);
  }
  // The tap on the earlier line also ends the option's line left waiting
  // on the same window; the option goes on from there, once.
  EXPECT_EQ(shown, (std::vector<std::string>{"Перемена.", "Кто-то зовёт.", "Ветка один."}));
  // Going through the choice again after stepping back must not add a second entry.
  EXPECT_EQ(Flags().size(), 1u);
}
