/*
 * Checks how a splitter picks one of several branches from the flags in the save data, runs it and
 * records the choice. A flag whose id contains the splitter's trigger name gives the branch
 * number. The choice is then kept in currentActionIndex, and Load can set it from the save path
 * before the flags are looked at. Flags and path live outside the splitter, so tests set them
 * before the call that reads them.
 */
#include <gtest/gtest.h>

#include "GameLogic/ActionSequence.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "StoryTestSupport.h"

using namespace GameLogic;
using namespace StoryTest;
using Persistence::SaveManager;
using Persistence::TriggerData;

namespace {

class SplitterTest : public ::testing::Test {
 protected:
  StoryRun run;

  // A splitter testing "CHOICE_A" with plain branches B0, B1, B2.
  ActionTriggerSplitter* Splitter() {
    auto* split = Step<ActionTriggerSplitter>("Split", nullptr);
    split->triggerID = "CHOICE_A";
    for (int i = 0; i < 3; ++i) split->actions.emplace_back(Probe("B" + std::to_string(i), split->gameObject()));
    return split;
  }
};

// The value must be a whole number naming a branch, 0 to 2. Anything else, such as text, a leading
// space or a number too large for 32 bits, falls back to B0 with one warning; finding no matching
// flag gives B0 silently.
TEST_F(SplitterTest, TheFirstFlagContainingTheNameChoosesTheBranch) {
  struct Case {
    std::vector<TriggerData> flags;
    std::string runs;
    bool warns;
  };
  const Case cases[] = {
      {{}, "B0", false},
      {{{"OTHER", "2"}}, "B0", false},
      {{{"CHOICE_A", "1"}}, "B1", false},
      {{{"Chat_CHOICE_A_7", "2"}}, "B2", false},  // contained in a longer name
      {{{"CHOICE_A", "1"}, {"CHOICE_A", "2"}}, "B1", false},
      {{{"CHOICE_A", "x"}}, "B0", true},
      {{{"CHOICE_A", "1.5"}}, "B0", true},
      {{{"CHOICE_A", ""}}, "B0", true},
      {{{"CHOICE_A", " 1"}}, "B0", true},
      {{{"CHOICE_A", "3"}}, "B0", true},  // no such branch
      {{{"CHOICE_A", "-1"}}, "B0", true},
      {{{"CHOICE_A", "99999999999"}}, "B0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags.empty() ? std::string("no flags") : c.flags[0].value);
    Journal().clear();
    SaveManager::SaveData().triggerDataList = c.flags;
    Platform::LogCapture log;
    ActionTriggerSplitter* split = Splitter();

    split->Execute();

    EXPECT_EQ(JournalText(), c.runs);
    EXPECT_FALSE(split->IsExecuting());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.warns ? 1 : 0) << log.Dump();
    if (c.warns) {
      EXPECT_TRUE(log.Contains("/Split"));
    }
  }
}

TEST_F(SplitterTest, ADecidedBranchIsKeptAndALoadedOneIsTakenWithoutAskingTheFlags) {
  SaveManager::SaveData().triggerDataList = {{"CHOICE_A", "1"}};
  ActionTriggerSplitter* decided = Splitter();
  decided->Execute();
  SaveManager::SaveData().triggerDataList = {{"CHOICE_A", "2"}};
  decided->Execute();
  EXPECT_EQ(JournalText(), "B1 B1");

  Journal().clear();
  ActionTriggerSplitter* loaded = Splitter();
  Action::SavePath() = {0, 4, 2};
  // The argument is a place in the path: entry 2 of [0, 4, 2] holds 2, so B2 is fixed and the flag
  // saying 0 has no effect.
  loaded->Load(2);
  SaveManager::SaveData().triggerDataList = {{"CHOICE_A", "0"}};
  loaded->Execute();
  EXPECT_EQ(JournalText(), "B2");
}

// Entry 2 is 7, but only branches 0 to 2 exist. The index must stay at -1, since a number kept
// here would count as a decision already made.
TEST_F(SplitterTest, ABranchNumberThatFitsNoBranchLeavesTheFlagsToDecide) {
  SaveManager::SaveData().triggerDataList = {{"CHOICE_A", "1"}};
  ActionTriggerSplitter* split = Splitter();
  Action::SavePath() = {0, 3, 7};
  Platform::LogCapture log;
  split->Load(2);
  EXPECT_EQ(split->currentActionIndex, -1);
  EXPECT_TRUE(log.Contains("Saved story position [0, 3, 7]", Platform::LogLevel::Warning));
  split->Execute();
  EXPECT_EQ(JournalText(), "B1");
}

TEST_F(SplitterTest, ThePathHoldsTheBranchAndTheBranchsOwnPosition) {
  auto* split = Step<ActionTriggerSplitter>("Split", nullptr);
  split->triggerID = "CHOICE_A";
  auto* b0 = Step<ActionSequence>("B0", split->gameObject());
  auto* b1 = Step<ActionSequence>("B1", split->gameObject());
  StoryProbe* first = Probe("First", b1->gameObject(), true);
  Probe("Second", b1->gameObject(), true);
  split->actions = {b0, b1};
  SaveManager::SaveData().triggerDataList = {{"CHOICE_A", "1"}};

  // SetSaveIndex adds to the shared path, so it is emptied first. The lambda returns a copy, which
  // later calls cannot change.
  auto path = [&] {
    Action::SavePath().clear();
    split->SetSaveIndex();
    return Action::SavePath();
  };
  EXPECT_EQ(path(), (std::vector<int32_t>{}));  // undecided
  split->Execute();
  first->Finish();
  run.Frames(1);
  // The first 1 is the branch taken, the second is B1's own index, which stands at Second.
  EXPECT_EQ(path(), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(b1->Parent(), nullptr);  // a branch is not given the splitter as parent

  // A branch that has gone ends the path at the splitter.
  Platform::DestroyImmediate(b1->gameObject());
  EXPECT_EQ(path(), (std::vector<int32_t>{1}));
  run.Frames(1);
  EXPECT_FALSE(split->IsExecuting());
}

// Value 0 picks the null entry and value 1 the disabled probe. Neither can run, and waiting for
// one would halt the story.
TEST_F(SplitterTest, AMissingOrDisabledBranchFinishesAtOnce) {
  for (const char* value : {"0", "1"}) {
    SCOPED_TRACE(value);
    auto* split = Step<ActionTriggerSplitter>("Split", nullptr);
    split->triggerID = "CHOICE_A";
    StoryProbe* disabled = Probe("Disabled", split->gameObject());
    disabled->SetEnabled(false);
    split->actions = {nullptr, disabled};
    SaveManager::SaveData().triggerDataList = {{"CHOICE_A", value}};

    split->Execute();

    EXPECT_FALSE(split->IsExecuting());
    EXPECT_EQ(JournalText(), "");
  }
}

}  // namespace
