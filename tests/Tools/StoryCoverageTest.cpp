// What a coverage report counts: the steps of a template, the options with
// steps of their own, and what the "step:" lines of a run reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Reflection/JsonText.h"
#include "Tools/StoryCoverage.h"

namespace {

using Tools::StoryCoverage;

// Reads one small template into a coverage report, marks two runs on it and compares the printed
// text. The calls build on one another: Parse gives the tree, Read lists its steps and options,
// and each Mark adds one run to the same report, so the final text covers both runs together.
// Hidden and Look are in the template to be left out, and Q_3 is an option with no action.
const char* const kStory = R"({ "name": "Story", "children": [
  { "name": "Chapter1", "components": [ { "type": "Chapter" } ], "children": [
    { "name": "a", "components": [ { "type": "ActionNarrativeDialog", "ID": "L1" } ] },
    { "name": "Pick", "components": [ { "type": "ActionChangeDialog", "textID": "Q",
        "changeData": [ { "textID": "Q_1", "action": "Option1:ActionSequence" },
                        { "textID": "Q_2", "action": "Option2:ActionSequence" },
                        { "textID": "Q_3", "action": null } ] } ],
      "children": [
        { "name": "Option1", "components": [ { "type": "ActionSequence" } ], "children": [
          { "name": "b", "components": [ { "type": "ActionNarrativeDialog", "ID": "L2" } ] } ] },
        { "name": "Option2", "components": [ { "type": "ActionSequence" } ], "children": [
          { "name": "c", "components": [ { "type": "ActionNarrativeDialog", "ID": "L3" } ] },
          { "name": "d", "components": [ { "type": "ActionNarrativeDialog", "ID": "L4" } ] } ] } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "ActionNarrativeDialog", "ID": "L5" } ] },
    { "name": "Look", "components": [ { "type": "RectTransform" } ] } ] } ] })";

TEST(StoryCoverageTest, ListsTheSubtreesAndOptionsNoRunReached) {
  std::string why;
  const auto story = Platform::JsonText::Parse(kStory, why);
  ASSERT_TRUE(story) << why;
  StoryCoverage::Report report = StoryCoverage::Read(*story);
  // Paths start below the root, so Story is not part of them. The inactive Hidden is left out, and
  // so is Look, whose one component is a RectTransform.
  EXPECT_EQ(report.steps, (std::vector<std::string>{"Chapter1", "Chapter1/a", "Chapter1/Pick", "Chapter1/Pick/Option1",
                                                    "Chapter1/Pick/Option1/b", "Chapter1/Pick/Option2",
                                                    "Chapter1/Pick/Option2/c", "Chapter1/Pick/Option2/d"}));
  // Q_1 and Q_2 name a sequence and are listed; Q_3 has a null action and goes into the separate
  // count.
  ASSERT_EQ(report.options.size(), 2u);
  EXPECT_EQ(report.optionsWithoutSteps, 1);

  // The running game's paths carry the scene objects above the story.
  StoryCoverage::Mark(
      report, {"step: /Story/Chapter1", "step: /Story/Chapter1/a", "[NARRATOR] L1", "step: /Story/Chapter1/Pick",
               "step: /Story/Chapter1/Pick/Option1", "step: /Story/Chapter1/Pick/Option1/b", "end: coming soon"});
  // This run reaches nothing new and stops at the frame limit, so runs rises to 2 while endedRuns
  // stays at 1.
  StoryCoverage::Mark(report, {"step: /Story/Chapter1", "end: frame limit"});
  EXPECT_EQ(report.runs, 2);
  EXPECT_EQ(report.endedRuns, 1);
  // Reached are Chapter1, a, Pick, Option1 and b, which makes 5 of 8. Option2 gets one line with
  // its 2 steps folded into a count. Options are numbered from 0 here, so option 1 is Q_2.
  EXPECT_EQ(StoryCoverage::Text(report),
            "runs: 2 (1 reached the end)\n"
            "steps reached: 5 of 8\n"
            "options reached: 1 of 2 (1 more only set a flag and are not counted)\n"
            "steps no run reached:\n"
            "  never ran: Chapter1/Pick/Option2 (and 2 steps in it)\n"
            "options no run took:\n"
            "  Chapter1/Pick: option 1 (Q_2)\n");
}

}  // namespace
