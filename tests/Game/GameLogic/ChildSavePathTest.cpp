#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameLogic/ActionSequence.h"
#include "GameLogic/ChildSavePath.h"
#include "Platform/Core/Log.h"
#include "StoryTestSupport.h"

using namespace GameLogic;
using namespace StoryTest;

namespace {

// A step with two children: 0 is a sequence of three lines, 1 has no step
// (as a choice's option may have none).
class ChildSavePathTest : public ::testing::Test {
 protected:
  StoryRun run;
  Action* step = Probe("Step", nullptr);
  ActionSequence* child = Step<ActionSequence>("Child", step->gameObject());

  ChildSavePathTest() {
    for (const char* name : {"L0", "L1", "L2"}) Probe(name, child->gameObject());
  }
  Action* ChildAt(int k) { return k == 0 ? child : nullptr; }
};

TEST_F(ChildSavePathTest, ReadNamesTheChildAndHandsItTheRestOrSaysWhyNot) {
  struct Case {
    std::vector<int32_t> path;
    const char* noSteps;  // null: a child without a step does not fit
    std::optional<int> result;
    std::string warning;  // empty: none
    int childIndex;       // the sequence's index after the read
  };
  const Case cases[] = {
      {{3}, nullptr, std::nullopt, "", -1},                            // the path ends before the entry
      {{3, 0}, nullptr, 0, "", -1},                                    // the child's own entries end there
      {{3, 0, 2}, nullptr, 0, "", 1},                                  // the child reads its entry
      {{3, 2, 1}, nullptr, -1, "entry 1 (2) at /Step: no child", -1},  // out of range
      {{3, -1}, nullptr, -1, "entry 1 (-1) at /Step: no child", -1},
      {{3, 1}, nullptr, -1, "entry 1 (1) at /Step: no child", -1},  // a child without a step
      {{3, 1}, "no steps", 1, "", -1},                              // ... that may be
      {{3, 1, 4}, "no steps", 1, "entry 2 (4) at /Step: no steps", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Action::PathText(c.path));
    child->currentActionIndex = -1;
    Action::SavePath() = c.path;
    Platform::LogCapture log;
    EXPECT_EQ(ChildSavePath::Read(
                  *step, 1, 2, [this](int k) { return ChildAt(k); }, "no child", c.noSteps),
              c.result);
    EXPECT_EQ(child->currentActionIndex, c.childIndex);
    if (c.warning.empty())
      EXPECT_FALSE(log.Contains("does not fit", Platform::LogLevel::Warning)) << log.Dump();
    else
      EXPECT_TRUE(log.Contains(c.warning, Platform::LogLevel::Warning)) << log.Dump();
  }
}

TEST_F(ChildSavePathTest, WriteAppendsTheIndexAndTheChildsEntriesAndResetClearsBoth) {
  Action::SavePath() = {3};
  ChildSavePath::Write(-1, child);  // nothing run yet: nothing written
  EXPECT_EQ(Action::SavePath(), (std::vector<int32_t>{3}));

  child->currentActionIndex = 2;
  int index = 0;
  ChildSavePath::Write(index, child);
  EXPECT_EQ(Action::SavePath(), (std::vector<int32_t>{3, 0, 2}));
  ChildSavePath::Write(1, nullptr);
  EXPECT_EQ(Action::SavePath(), (std::vector<int32_t>{3, 0, 2, 1}));

  ChildSavePath::Reset(index, child);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(child->currentActionIndex, -1);
}

// A sequence saved at one step of `saved`, read back into a sequence whose
// steps are `now`: content edited between the save and the load.
struct Edit {
  std::vector<std::string> saved;
  int at;
  std::vector<std::string> now;
  int resumesAt;  // the position of the step that runs first, now.size() for none
  bool gone;      // a saved name was not found
};

int SaveAndLoad(const Edit& edit, bool& gone) {
  static int made = 0;
  ActionSequence* before = Step<ActionSequence>("Before" + std::to_string(++made), nullptr);
  for (const std::string& name : edit.saved) Probe(name, before->gameObject());
  before->currentActionIndex = edit.at;
  ChildSavePath::Clear();
  before->SetSaveIndex();
  ActionSequence* after = Step<ActionSequence>("After" + std::to_string(made), nullptr);
  for (const std::string& name : edit.now) Probe(name, after->gameObject());
  ChildSavePath::TakeGone();
  after->Load(0);
  gone = !ChildSavePath::TakeGone().empty();
  return after->currentActionIndex + 1;
}

TEST(ChildSavePathSignature, AResumedSequenceFindsItsSavedStepByNameAfterTheContentChanged) {
  using V = std::vector<std::string>;
  const V lines{"L0", "L1", "L2", "L3", "L4"};
  const Edit edits[] = {
      {lines, 2, lines, 2, false},                                        // unchanged
      {lines, 2, V{"L0", "N1", "N2", "L1", "L2", "L3", "L4"}, 4, false},  // lines inserted above
      {lines, 2, V{"L1", "L2", "L3", "L4"}, 1, false},                    // a line deleted above
      {lines, 2, V{"L0", "L1", "L2", "N", "L3"}, 2, false},               // changes below do not matter
      {lines, 2, V{"N0", "L0", "L1", "L3", "L4"}, 3, true},               // the saved line is gone: the next one
      {lines, 2, V{"L0", "L1", "L4"}, 2, true},                           // ... and so is the next: the same position
      {lines, 4, V{"L0", "L1", "L2", "L3"}, 4, true},                     // the last line gone: the sequence is done
      // A repeated name: the one followed by the saved next step.
      {V{"M", "L0", "M", "L1"}, 2, V{"X", "M", "L0", "M", "L1"}, 3, false},
      {V{"M", "L0", "M", "L1"}, 0, V{"X", "M", "L0", "M", "L1"}, 1, false},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.saved[static_cast<size_t>(edit.at)] + " in " + std::to_string(edit.now.size()) + " steps");
    StoryRun run;
    bool gone = false;
    EXPECT_EQ(SaveAndLoad(edit, gone), edit.resumesAt);
    EXPECT_EQ(gone, edit.gone);
  }
}

TEST(ChildSavePathSignature, TheSignatureFollowsThePathAndAnOlderRecordWithoutOneReadsByIndex) {
  StoryRun run;
  ActionSequence* outer = Step<ActionSequence>("Outer", nullptr);
  Probe("A", outer->gameObject());
  ActionSequence* inner = Step<ActionSequence>("Inner", outer->gameObject());
  Probe("B", inner->gameObject());
  Probe("C", inner->gameObject());
  Probe("D", outer->gameObject());
  outer->currentActionIndex = 1;
  inner->currentActionIndex = 1;
  ChildSavePath::Clear();
  outer->SetSaveIndex();
  EXPECT_EQ(Action::SavePath(), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(Action::SaveNames(), (std::vector<std::string>{"Inner", "C"}));
  EXPECT_EQ(Action::SaveNextNames(), (std::vector<std::string>{"D", ""}));

  // No signature (or one that belongs to another path): the indices decide.
  for (std::vector<std::string> names : {std::vector<std::string>{}, std::vector<std::string>{"X"}}) {
    Action::SaveNames() = names;
    ActionSequence* other = Step<ActionSequence>("Other", nullptr);
    for (const char* name : {"P", "Q", "R"}) Probe(name, other->gameObject());
    Action::SavePath() = {2};
    other->Load(0);
    EXPECT_EQ(other->currentActionIndex, 1);
  }
}

TEST_F(ChildSavePathTest, AnOptionThatIsGoneIsDecidedAgain) {
  Action::SavePath() = {3, 1};
  Action::SaveNames() = {"Chapter", "Gone"};
  Action::SaveNextNames() = {"", ""};
  Platform::LogCapture log;
  EXPECT_EQ(ChildSavePath::Read(
                *step, 1, 2, [this](int k) { return ChildAt(k); }, "no child", "no steps"),
            -1);
  EXPECT_TRUE(log.Contains("Gone is gone from /Step; it starts afresh", Platform::LogLevel::Warning)) << log.Dump();
  // The option moved: found by its name.
  Action::SavePath() = {3, 1, 2};
  Action::SaveNames() = {"Chapter", "Child", "L2"};
  Action::SaveNextNames() = {"", "", ""};
  EXPECT_EQ(ChildSavePath::Read(
                *step, 1, 2, [this](int k) { return ChildAt(k); }, "no child", "no steps"),
            0);
  EXPECT_EQ(child->currentActionIndex, 1);
}

}  // namespace
