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

}  // namespace
