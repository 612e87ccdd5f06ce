// The real story driven by taps, as a player would: lines advance on a tap,
// a choice is taken, a restart after it resumes past it without asking
// again, and stepping back shows the earlier line again.
#include <gtest/gtest.h>

#include <sstream>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::GameResult;
using Platform::Json;

std::string Taps(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "key space\nwait 1\n";
  return script;
}

TEST(StoryTaps, LinesAdvanceAChoiceHoldsAcrossARestartAndSteppingBackShowsTheEarlierLine) {
  EndToEnd::TempDir dir;
  // Eleven lines lead to the first choice; its second option has two lines
  // of its own, and the narration after it stores the game.
  const std::string script = "wait 3\ndump -\n" + Taps(11) + "dump -\ntap-text Is it the job?\nwait 1\ndump -\n" +
                             Taps(5) + "dump -\nrestart\nwait 3\ndump -\nkey backspace\nwait 1.5\ndump -\n";
  EndToEnd::WriteFile(dir.Path() / "script.txt", script);
  GameResult result = EndToEnd::RunGame(
      {"--headless", "--scene", "Life", "--seed", "1", "--script", (dir.Path() / "script.txt").string(), "--profile",
       (dir.Path() / "profile").string(), "--system-language", "English"},
      dir.Path());
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 6u) << result.out;

  EXPECT_EQ(dumps[0]["dialog"]["window"], "narrative");
  EXPECT_EQ(dumps[0]["dialog"]["speaker"], nullptr);
  EXPECT_EQ(dumps[1]["dialog"]["speaker"], "CHLOE");
  ASSERT_EQ(dumps[1]["choices"].size(), 2u);
  EXPECT_EQ(dumps[1]["choices"][1]["text"], "Is it the job?");
  EXPECT_EQ(dumps[1]["dialog"]["text"].get<std::string>().find("Хлои"), std::string::npos) << "no prefix on screen";

  // The second option's own line.
  EXPECT_EQ(dumps[2]["choices"], Json::array());
  EXPECT_EQ(dumps[2]["story"]["path"], Json::parse("[0, 14, 1, 0]"));
  EXPECT_EQ(dumps[2]["dialog"]["speaker"], "DAD");

  // The narration after the choice stored the game; a kill and a new start
  // resume there, and the choice is not asked again.
  const Json& beforeKill = dumps[3];
  EXPECT_EQ(beforeKill["dialog"]["window"], "narrative");
  EXPECT_EQ(beforeKill["stored"]["actionDataList"], beforeKill["story"]["path"]);
  const Json& afterRestart = dumps[4];
  EXPECT_EQ(afterRestart["frame"], 180);
  EXPECT_EQ(afterRestart["story"]["path"], beforeKill["story"]["path"]);
  EXPECT_EQ(afterRestart["dialog"]["text"], beforeKill["dialog"]["text"]);
  EXPECT_EQ(afterRestart["choices"], Json::array());

  // Stepping back runs the line before it again.
  const Json& back = dumps[5];
  EXPECT_EQ(back["dialog"]["speaker"], "DAD");
  EXPECT_EQ(back["dialog"]["text"], "I suppose my plasterwork precedes me.");
}

}  // namespace

namespace {

class StoryFromARecord : public ::testing::Test {
 protected:
  // Stores a record at the given story position, then plays `script` in the
  // story scene and returns the snapshots it dumped.
  std::vector<Json> Play(const Json& path, int coins, const Json& flags, const std::string& script) {
    fs::remove_all(dir.Path() / "profile");
    Json record =
        Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
    record["actionDataList"] = path;
    record["triggerDataList"] = flags;
    record["cointCount"] = coins;
    record["language"] = "en";
    EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
    EndToEnd::WriteFile(dir.Path() / "script.txt", script);
    std::vector<Json> dumps;
#ifdef STORYTOOL_BINARY
    GameResult imported = EndToEnd::RunTool(
        {"save", "import", (dir.Path() / "record.json").string(), "--profile", (dir.Path() / "profile").string()},
        dir.Path());
    EXPECT_EQ(imported.status, 0) << imported.err;
    GameResult result =
        EndToEnd::RunGame({"--headless", "--scene", "Life", "--seed", "1", "--script",
                           (dir.Path() / "script.txt").string(), "--profile", (dir.Path() / "profile").string()},
                          dir.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    dumps = EndToEnd::Dumps(result);
#endif
    return dumps;
  }
  EndToEnd::TempDir dir;
};

// Whether a visible label says exactly `text`.
bool Shows(const Json& dump, const std::string& text) {
  for (const Json& label : dump["texts"])
    if (label["text"] == text) return true;
  return false;
}

TEST_F(StoryFromARecord, ThePaidOptionIsAffordableForANewPlayerAndARefusalSaysWhy) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
  // Chapter 1's paid choice: "Slip into the archive" costs coins.
  const int choice = EndToEnd::StoryStep(1, "ChangeDialog_C1L066CH");
  ASSERT_GT(choice, 0);
  const int startingCoins = Json::parse(
      EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"))["cointCount"];
  const std::string script = "wait 3\ndump -\ntap-text Slip into the archive\nwait 0.5\ndump -\nwait 3.5\ndump -\n";
  std::vector<Json> poor = Play(Json::array({1, choice}), 5, Json::array(), script);
  ASSERT_EQ(poor.size(), 3u);
  const int price = poor[0]["choices"][0]["cost"];
  EXPECT_GT(price, 5);
  EXPECT_LE(price, startingCoins) << "nothing in the story pays coins yet: a new player must afford it";
  EXPECT_EQ(poor[1]["balances"]["coins"], 5) << "nothing is charged";
  EXPECT_EQ(poor[1]["choices"].size(), 2u) << "the choice is still open";
  EXPECT_EQ(poor[1]["story"]["path"], Json::array({1, choice}));
  // The player is told why.
  const std::string why = "Not enough coins: this needs " + std::to_string(price) + ", you have 5.";
  EXPECT_TRUE(Shows(poor[1], why)) << poor[1]["texts"];
  EXPECT_FALSE(Shows(poor[2], why)) << "the message goes again";

  // Exactly the starting balance pays for it.
  std::vector<Json> fresh = Play(Json::array({1, choice}), startingCoins, Json::array(), script);
  ASSERT_EQ(fresh.size(), 3u);
  EXPECT_EQ(fresh[2]["balances"]["coins"], startingCoins - price);
  EXPECT_EQ(fresh[2]["choices"], Json::array());
  EXPECT_EQ(fresh[2]["story"]["path"], Json::array({1, choice, 0, 0}));
  EXPECT_FALSE(Shows(fresh[1], "Not enough coins: this needs " + std::to_string(price) + ", you have " +
                                   std::to_string(startingCoins) + "."));
}

TEST_F(StoryFromARecord, TheSplitterOfChapterTwoFollowsTheFlagOfChapterOne) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
  // The podcast quiz comes before the splitter: it is skipped for a key.
  std::string script = "wait 3\n";
  for (int i = 0; i < 7; ++i) script += "key space\nwait 1\n";
  script += "tap /Windows/MGWindow/Skip\nwait 2.5\n";
  for (int i = 0; i < 2; ++i) script += "key space\nwait 1\n";
  script += "dump -\n";
  for (const char* value : {"0", "1"}) {
    Json flags = Json::array({{{"triggerID", "TC1L080CH"}, {"value", value}}});
    std::vector<Json> dumps = Play(Json::parse("[2]"), 10, flags, script);
    ASSERT_EQ(dumps.size(), 1u);
    const Json& path = dumps[0]["story"]["path"];
    ASSERT_GE(path.size(), 3u) << path;
    EXPECT_EQ(path[1], EndToEnd::StoryStep(2, "MGC") + 1) << "the splitter";
    EXPECT_EQ(path[2], std::stoi(value)) << "the branch the flag names";
    EXPECT_EQ(dumps[0]["background"], "cafe_darwins");
  }
}

}  // namespace

namespace {

// The game's content with CHLOE's story replaced by a short one of its own.
TEST(StorySteps, TheBlackBarHeaderAndBackgroundOfAShortStoryShow) {
  EndToEnd::TempDir dir;
  const fs::path content = dir.Path() / "content";
  fs::copy(fs::path(STORYGAME_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  EndToEnd::WriteFile(content / "Resources/CharactersLogic/CHLOE.prefab.json", R"({
  "name": "Story",
  "components": [ { "type": "ChapterManager" } ],
  "children": [
    { "name": "Short", "components": [ { "type": "Chapter" } ],
      "children": [
        { "name": "Header", "components": [ { "type": "ActionHeaderShow", "textKey": ["C1_HEADER"] } ] },
        { "name": "Place", "components": [ { "type": "ActionChangeBackground", "backgroundID": "library" } ] },
        { "name": "Line", "components": [ { "type": "ActionNarrativeDialog", "ID": "C0L001N" } ] },
        { "name": "Bar", "components": [ { "type": "ActionBlackBarMessage", "messageKey": "C0L002N" } ] },
        { "name": "Pause", "components": [ { "type": "ActionDelay", "delay": 1.0 } ] }
      ] },
    { "name": "ComingSoon", "components": [ { "type": "Chapter" } ],
      "children": [ { "name": "Soon", "components": [ { "type": "ActionComingSoon" } ] } ] }
  ]
})");
  GameResult result =
      EndToEnd::RunGame({"--headless", "--autoplay", "--scene", "Life", "--content", content.string(), "--profile",
                         (dir.Path() / "profile").string(), "--system-language", "English", "--frames", "20000"},
                        dir.Path());
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  for (const char* expected : {"header: ", "background: library", "October. The road winds",
                               "bar: Below lies a small town", "end: coming soon"})
    EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
}

}  // namespace

namespace {

// A phone kills a paused game without warning: what was read before the
// pause must still be there after the kill.
TEST(StoryTaps, APauseStoresTheLineShownSoAKillAfterItResumesThere) {
  EndToEnd::TempDir dir;
  // The fourth tap shows a line of Dad's (character lines store nothing of
  // their own); the narration before it stored the game.
  EndToEnd::WriteFile(dir.Path() / "script.txt", "wait 3\n" + Taps(4) + "dump -\npause\nrestart\nwait 3\ndump -\n");
  GameResult result = EndToEnd::RunGame(
      {"--headless", "--scene", "Life", "--seed", "1", "--script", (dir.Path() / "script.txt").string(), "--profile",
       (dir.Path() / "profile").string(), "--system-language", "English"},
      dir.Path());
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 2u) << result.out;
  const Json& beforePause = dumps[0];
  const Json& afterKill = dumps[1];
  ASSERT_NE(beforePause["dialog"]["speaker"], nullptr) << "a character line, which stores nothing by itself";
  EXPECT_EQ(afterKill["story"]["path"], beforePause["story"]["path"]);
  EXPECT_EQ(afterKill["dialog"]["text"], beforePause["dialog"]["text"]);
}

}  // namespace

namespace {

// A phone has no back key: the arrow by the dialog window steps back, and it
// is there only when there is a line to go back to.
TEST(StoryTaps, TheBackArrowShowsWhenThereIsAnEarlierLineAndStepsBackToIt) {
  EndToEnd::TempDir dir;
  EndToEnd::WriteFile(dir.Path() / "script.txt",
                      "wait 3\ndump -\nkey space\nwait 1\ndump -\ntap /UI/StepBack/Arrow\nwait 1.5\ndump -\n");
  GameResult result = EndToEnd::RunGame(
      {"--headless", "--scene", "Life", "--seed", "1", "--script", (dir.Path() / "script.txt").string(), "--profile",
       (dir.Path() / "profile").string(), "--system-language", "English"},
      dir.Path());
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 3u) << result.out;
  EXPECT_EQ(dumps[0]["stepBack"], false) << "the story's first line has nothing before it";
  EXPECT_EQ(dumps[1]["stepBack"], true);
  EXPECT_NE(dumps[1]["dialog"]["text"], dumps[0]["dialog"]["text"]);
  EXPECT_EQ(dumps[2]["dialog"]["text"], dumps[0]["dialog"]["text"]);
  EXPECT_EQ(dumps[2]["story"]["path"], dumps[0]["story"]["path"]);
  EXPECT_EQ(dumps[2]["stepBack"], false);
}

TEST_F(StoryFromARecord, SteppingBackPastAPaidChoiceAndOnThroughItChargesOnce) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
  const int choice = EndToEnd::StoryStep(1, "ChangeDialog_C1L066CH");
  ASSERT_GT(choice, 0);
  const std::string script =
      "wait 3\ndump -\ntap-text Slip into the archive\nwait 2.5\ndump -\ntap /UI/StepBack/Arrow\nwait 1.5\ndump -\n" +
      Taps(3) + "dump -\n";
  std::vector<Json> dumps = Play(Json::array({1, choice}), 50, Json::array(), script);
  ASSERT_EQ(dumps.size(), 4u);
  const int price = dumps[0]["choices"][0]["cost"].get<int>();
  ASSERT_GT(price, 0);
  const Json paid = 50 - price;
  EXPECT_EQ(dumps[1]["balances"]["coins"], paid);
  EXPECT_EQ(dumps[1]["stepBack"], true);
  // Back before the choice: the line that leads to it, nothing refunded.
  EXPECT_EQ(dumps[2]["story"]["path"], Json::array({1, choice - 1}));
  EXPECT_EQ(dumps[2]["balances"]["coins"], paid);
  // Forward again: the choice keeps its pick, asks nothing and charges nothing.
  EXPECT_EQ(dumps[3]["choices"], Json::array());
  EXPECT_EQ(dumps[3]["story"]["path"][2], 0) << dumps[3]["story"]["path"];
  EXPECT_EQ(dumps[3]["balances"]["coins"], paid);
  EXPECT_EQ(dumps[3]["stored"]["cointCount"], paid);
}

}  // namespace
