// The author's view of a story template: what the graph draws and lint
// checks. One small story holds every shape.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "Tools/StoryGraph.h"
#include "Tools/StoryMap.h"

namespace {

using Kind = Tools::StoryStep::Kind;
using Tools::StoryMap;

// Reads one story template into a StoryMap and checks its steps, branches, flags and unreachable
// parts, then draws the same map as SVG. Read turns the JSON into chapters of steps, where
// neighbouring lines become one step and choices and splitters carry branches. SetNeverRead and
// ReadNeverSet compare the flags that choices set with those that splitters read. The graph test
// passes a lookup from keys to words, so the map itself holds keys only. The template has
// deliberate gaps, such as an option leading to Gone and a container called Forgotten.
const char* const kStory = R"({ "name": "Story", "children": [
  { "name": "Chapter0", "components": [ { "type": "Chapter" } ], "children": [
    { "name": "Header", "components": [ { "type": "ActionHeaderShow", "textKey": ["C0_HEADER"] } ] },
    { "name": "a", "components": [ { "type": "ActionNarrativeDialog", "ID": "L1" } ] },
    { "name": "b", "components": [ { "type": "ActionCharacterDialog", "textID": "L2", "characterID": "DAD" } ] },
    { "name": "c", "components": [ { "type": "ActionCharacterDialog", "textID": "L3", "characterID": "DAD" } ] },
    { "name": "Pick", "components": [ { "type": "ActionChangeDialog", "textID": "Q", "cost": 10,
        "triggerName": "TPICK", "changeData": [ { "textID": "Q_1", "action": "Option1:ActionSequence" },
                                                { "textID": "Q_2", "action": "Gone:ActionSequence" } ] } ],
      "children": [
        { "name": "Option1", "components": [ { "type": "ActionSequence" } ], "children": [
          { "name": "d", "components": [ { "type": "ActionMainCharacterDialog", "textID": "L4" } ] } ] },
        { "name": "Forgotten", "components": [ { "type": "ActionSequence" } ] } ] },
    { "name": "Unused", "components": [ { "type": "ActionChangeDialog", "textID": "Q2", "triggerName": "TQUIET",
        "changeData": [] } ] },
    { "name": "Off", "components": [ { "type": "ActionNarrativeDialog", "ID": "L5", "enabled": false } ] },
    { "name": "Split", "components": [ { "type": "ActionTriggerSplitter", "triggerID": "PICK",
        "actions": ["A:ActionSequence", "B:ActionSequence"] } ],
      "children": [
        { "name": "A", "components": [ { "type": "ActionSequence" } ] },
        { "name": "B", "components": [ { "type": "ActionSequence" } ], "children": [
          { "name": "Bg", "components": [ { "type": "ActionChangeBackground", "backgroundID": "lake" } ] } ] } ] },
    { "name": "Ask", "components": [ { "type": "ActionTriggerSplitter", "triggerID": "TNOBODY", "actions": [] } ] },
    { "name": "Chat", "components": [ { "type": "ActionChatOpener", "characterID": "KERRY" } ] },
    { "name": "m1", "components": [ { "type": "ActionCharacterMessage", "characterID": "KERRY",
        "messageKeyList": ["M1", "M2"] } ] },
    { "name": "m2", "components": [ { "type": "ActionSystemMessage", "messageKey": "M3" } ] },
    { "name": "End", "components": [ { "type": "ActionComingSoon" } ] } ] } ] })";

// Takes JSON text, so the odd inputs further down are well-formed JSON of the wrong shape.
StoryMap Read(const char* text) { return StoryMap::Read(Platform::Json::parse(text)); }

TEST(StoryMapTest, LinesFoldChoicesAndSplittersBranchAndFlagsAreMatchedAsTheGameMatchesThem) {
  const StoryMap map = Read(kStory);
  ASSERT_EQ(map.chapters.size(), 1u);
  const auto& steps = map.chapters[0].steps;
  std::vector<Kind> kinds;
  for (const auto& step : steps) kinds.push_back(step.kind);
  // By index: 0 is Header, 1 folds a, b and c, 2 is Pick, 3 Unused, 4 Split, 5 Ask, 6 is Chat with
  // m1 and m2 folded in, and 7 is End. The disabled Off gives no step.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Header, Kind::Lines, Kind::Choice, Kind::Choice, Kind::Splitter,
                                      Kind::Splitter, Kind::Chat, Kind::End}));
  EXPECT_EQ(steps[1].lines, 3);
  // DAD speaks twice but is listed once, in order of first appearance.
  EXPECT_EQ(steps[1].speakers, (std::vector<std::string>{"narrative", "DAD"}));
  const auto& pick = steps[2];
  EXPECT_EQ(pick.cost, 10);
  ASSERT_EQ(pick.branches.size(), 2u);
  // Option1 holds the single line d. Q_2 points to Gone, which is not among Pick's children, so
  // its branch is kept and marked rather than dropped.
  EXPECT_EQ(pick.branches[0].steps.size(), 1u);
  EXPECT_TRUE(pick.branches[1].missing) << "the option names no child";
  EXPECT_EQ(steps[4].branches[1].steps.at(0).kind, Kind::Place);
  // M1 and M2 from m1 and M3 from m2 make 3, so message keys are counted and not message steps.
  EXPECT_EQ(steps[6].lines, 3) << "chat lines fold into the opening of the messenger";
  EXPECT_EQ(steps[6].label, "chat with KERRY");

  // The splitter reads PICK, which TPICK contains; TQUIET nobody reads; TNOBODY nobody sets.
  ASSERT_EQ(map.SetNeverRead().size(), 1u);
  EXPECT_EQ(map.SetNeverRead()[0].flag, "TQUIET");
  // Paths here begin with a slash and the root's name.
  EXPECT_EQ(map.SetNeverRead()[0].path, "/Story/Chapter0/Unused");
  ASSERT_EQ(map.ReadNeverSet().size(), 1u);
  EXPECT_EQ(map.ReadNeverSet()[0].flag, "TNOBODY");

  // Two different reasons end up in one list: a container that no option of its choice names, and
  // a step whose component is disabled.
  EXPECT_EQ(map.unreachable, (std::vector<std::string>{"/Story/Chapter0/Pick/Forgotten: no option leads here",
                                                       "/Story/Chapter0/Off: ActionNarrativeDialog is disabled"}));
}

TEST(StoryMapTest, AnythingButAStoryReadsAsAnEmptyMap) {
  // The last text goes one level deeper, with a number among the children and a number in place of
  // the component list.
  for (const char* text : {"[]", "{}", R"({"children": 3})", R"({"children": [1, {"children": [{"components": 7}]}]})"})
    EXPECT_NO_THROW(Read(text)) << text;
  EXPECT_TRUE(Read("[]").chapters.empty());
}

// The graph is an SVG document a viewer opens: words escaped, the paid option
// marked, every chapter drawn.
TEST(StoryGraphTest, TheSvgIsWellFormedAndShowsTheWordsThePriceAndEveryChapter) {
  const StoryMap map = Read(kStory);
  // Stands in for the game's strings. Keys it does not know, such as Q_1 and Q_2, give no words,
  // and that leads to the fallback checked below.
  const std::string svg = Tools::StoryGraph::Svg(map, "Test <story>", [](const std::string& key) {
    if (key == "Q") return std::string("Папа (грустно): Which way & why?");
    if (key == "C0_HEADER") return std::string("Prologue\nThe Lake");
    return std::string();
  });
  pugi::xml_document document;
  // Parsing the whole text as XML catches an unescaped & or an unclosed tag that the substring
  // checks would miss.
  ASSERT_TRUE(document.load_string(svg.c_str())) << svg.substr(0, 400);
  EXPECT_STREQ(document.first_child().name(), "svg");
  EXPECT_NE(svg.find("Which way &amp; why?"), std::string::npos) << "the speaker's opening is cut, & escaped";
  EXPECT_EQ(svg.find("Папа"), std::string::npos);
  // The line break in the header's words is drawn as a dot between its two parts.
  EXPECT_NE(svg.find("Prologue · The Lake"), std::string::npos);
  // Options are counted from 1 here: option 1 is Q_1, the one drawn with the price.
  EXPECT_NE(svg.find("option 1 costs 10"), std::string::npos);
  EXPECT_NE(svg.find("10 coins: Q_1"), std::string::npos) << "a key without words shows the key";
  EXPECT_NE(svg.find("missing: Q_2"), std::string::npos);
  EXPECT_NE(svg.find(">Chapter0<"), std::string::npos);
  EXPECT_NE(svg.find("Test &lt;story&gt;"), std::string::npos);
}

}  // namespace
