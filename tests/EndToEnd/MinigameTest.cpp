// CHLOE's mini-games in the real game, driven by scripts from the step that
// opens them: a quiz answered wrongly once and then rightly pays its coins
// into the counter and the record; a lost attempt offers a new one for a
// key; a skip costs keys and the story goes on; a kill inside the mini-game
// resumes at its opener with nothing charged twice. And the 2048 scene of
// its own, with its exit window.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using Platform::Json;

const char* const kStart = "/Windows/MGWindow/StartPanel/StartButton";
const char* const kContinue = "/Windows/MGWindow/ResultPanel/Continue";
const char* const kSkip = "/Windows/MGWindow/Skip";

// Runs `script` in `scene` with the save record `record` imported into a
// fresh profile, and returns the dumps.
std::vector<Json> RunIn(const Json& record, const std::string& script, const std::string& scene = "Life",
                        std::vector<std::string>* analytics = nullptr) {
  EndToEnd::TempDir dir;
  EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
  EndToEnd::WriteFile(dir.Path() / "script.txt", script);
  EndToEnd::GameResult imported = EndToEnd::RunTool(
      {"save", "import", (dir.Path() / "record.json").string(), "--profile", (dir.Path() / "profile").string()},
      dir.Path());
  EXPECT_EQ(imported.status, 0) << imported.err;
  EndToEnd::GameResult result =
      EndToEnd::RunGame({"--headless", "--scene", scene, "--seed", "1", "--script",
                         (dir.Path() / "script.txt").string(), "--profile", (dir.Path() / "profile").string()},
                        dir.Path());
  EXPECT_EQ(result.status, 0) << result.err;
  if (analytics) {
    // "event level Character" of each line the run appended.
    std::istringstream in(EndToEnd::ReadFile(dir.Path() / "profile" / "analytics.jsonl"));
    for (std::string line; std::getline(in, line);) {
      const Json event = Json::parse(line);
      if (event["event"] == "game_start") continue;
      analytics->push_back(event["event"].get<std::string>() + " " + event["level"].get<std::string>() + " " +
                           event["params"].value("Character", ""));
    }
  }
  return EndToEnd::Dumps(result);
}

Json Record(int keys, bool firstFree) {
  Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
  record["language"] = "en";
  record["keyCount"] = keys;
  record["isFirstMG"] = firstFree;
  return record;
}

// Runs `script` from CHLOE's step `step` of chapter `chapter`, with keys as
// given, and returns the dumps.
std::vector<Json> Play(size_t chapter, const std::string& step, const std::string& script, int keys = 2,
                       bool firstFree = true, std::vector<std::string>* analytics = nullptr) {
  const int position = EndToEnd::StoryStep(chapter, step);
  EXPECT_GE(position, 0) << step;
  Json record = Record(keys, firstFree);
  record["actionDataList"] = Json::array({static_cast<int>(chapter), position});
  return RunIn(record, script, "Life", analytics);
}

int BoardSum(const Json& minigame) {
  int sum = 0;
  for (const Json& value : minigame["board"]) sum += value.get<int>();
  return sum;
}

}  // namespace

#ifdef STORYTOOL_BINARY

TEST(Minigame, AQuizAnsweredWronglyOnceThenRightlyPaysItsCoinsIntoTheCounterAndTheRecord) {
  const std::string script = std::string("wait 3\ndump -\n") +                     // 0: waiting for the start
                             "tap " + kStart + "\nwait 0.5\ndump -\n" +            // 1: playing
                             "answer wrong\nwait 0.5\ndump -\n" +                  // 2: the penalty
                             "answer right\nwait 0.5\nanswer right\nwait 0.5\n" +  //
                             "answer right\nwait 1\ndump -\n" +                    // 3: the result
                             "wait 2.5\ndump -\n" +                                // 4: counted, continue shown
                             "tap " + kContinue + "\nwait 0.5\ndump -\n" +         // 5: paying out
                             "wait 4\ndump -\n";                                   // 6: paid, the story goes on
  std::vector<std::string> analytics;
  const std::vector<Json> dumps = Play(1, "MGA", script, 2, true, &analytics);
  ASSERT_EQ(dumps.size(), 7u);
  // The level name of a mini-game is its chapter's, with "_MG".
  const std::vector<std::string> reported{"level_start Chapter1_MG CHLOE", "level_complete Chapter1_MG CHLOE"};
  EXPECT_NE(std::search(analytics.begin(), analytics.end(), reported.begin(), reported.end()), analytics.end())
      << ::testing::PrintToString(analytics);
  const Json& waiting = dumps[0]["minigame"];
  ASSERT_TRUE(waiting.is_object()) << dumps[0].dump();
  EXPECT_EQ(waiting["mode"], "Default");
  EXPECT_EQ(waiting["header"], "History lesson");
  EXPECT_TRUE(waiting["start"]["waiting"]);
  EXPECT_FALSE(waiting["start"]["keyShown"]) << "the first attempt is free";
  EXPECT_EQ(waiting["skip"]["cost"], 1);

  const Json& playing = dumps[1]["minigame"];
  EXPECT_TRUE(playing["started"]);
  EXPECT_EQ(dumps[1]["balances"]["keys"], 2);
  EXPECT_EQ(playing["buttons"].size(), 2u);
  const double before = playing["timeLeft"].get<double>();
  EXPECT_GT(before, 80);
  EXPECT_EQ(dumps[2]["minigame"]["wins"], 0);
  EXPECT_LE(dumps[2]["minigame"]["timeLeft"].get<double>(), before - 15) << "a wrong answer costs 15 s";

  const Json& result = dumps[3]["minigame"]["result"];
  ASSERT_TRUE(result.is_object()) << dumps[3]["minigame"].dump();
  EXPECT_TRUE(result["win"]);
  EXPECT_EQ(result["coins"], 10) << "more than 60 % of the time was left";
  EXPECT_EQ(dumps[3]["minigame"]["marks"], Json::array({true, true, true}));
  EXPECT_EQ(dumps[4]["minigame"]["result"]["counted"], 10);
  EXPECT_TRUE(dumps[4]["minigame"]["result"]["continue"].is_string());

  const int coins = dumps[4]["balances"]["coins"].get<int>();
  EXPECT_TRUE(dumps[5]["minigame"]["result"]["payingOut"]);
  EXPECT_EQ(dumps[5]["balances"]["coins"], coins) << "credited at the end of the payout";
  EXPECT_TRUE(dumps[6]["minigame"].is_null()) << dumps[6]["minigame"].dump();
  EXPECT_EQ(dumps[6]["balances"]["coins"], coins + 10);
  EXPECT_EQ(dumps[6]["save"]["cointCount"], coins + 10);
  EXPECT_TRUE(dumps[6]["save"]["isFirstMG"]) << "the attempt after a win is free";
  EXPECT_GT(dumps[6]["story"]["path"][1].get<int>(), dumps[0]["story"]["path"][1].get<int>());
  EXPECT_EQ(dumps[6]["stored"]["cointCount"], coins + 10) << "the next step stored the game";
}

TEST(Minigame, ALostAttemptOffersANewOneForAKey) {
  const std::string script = std::string("wait 3\n") + "tap " + kStart + "\nwait 0.5\n" +
                             "clock +2\nwait 0.5\ndump -\n" +                       // 0: time is up
                             "wait 2.5\ntap " + kContinue + "\nwait 1\ndump -\n" +  // 1: back at the start
                             "tap " + kStart + "\nwait 2\ndump -\n";                // 2: a key spent
  const std::vector<Json> dumps = Play(1, "MGA", script, 2, true);
  ASSERT_EQ(dumps.size(), 3u);
  const Json& result = dumps[0]["minigame"]["result"];
  ASSERT_TRUE(result.is_object()) << dumps[0]["minigame"].dump();
  EXPECT_FALSE(result["win"]);
  EXPECT_EQ(result["coins"], 0);
  const int coins = dumps[0]["balances"]["coins"].get<int>();
  EXPECT_TRUE(dumps[1]["minigame"]["start"]["waiting"]);
  EXPECT_TRUE(dumps[1]["minigame"]["start"]["keyShown"]) << "this attempt costs a key";
  EXPECT_TRUE(dumps[1]["minigame"]["result"].is_null());
  EXPECT_EQ(dumps[1]["balances"]["keys"], 2);
  EXPECT_EQ(dumps[2]["balances"]["keys"], 1);
  EXPECT_TRUE(dumps[2]["minigame"]["started"]);
  EXPECT_EQ(dumps[2]["balances"]["coins"], coins);
}

TEST(Minigame, ASkipCostsItsKeysAndTheStoryGoesOn) {
  // A tap on the dim around the window is no way out that costs nothing.
  const std::string script = std::string("wait 3\ntap-at 540 1900\nwait 1\ndump -\n") + "tap " + kSkip +
                             "\nwait 0.3\ndump -\n" + "wait 3\ndump -\n";
  std::vector<std::string> analytics;
  const std::vector<Json> dumps = Play(2, "MGC", script, 3, false, &analytics);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_NE(std::find(analytics.begin(), analytics.end(), "level_skip Chapter2_MG CHLOE"), analytics.end())
      << ::testing::PrintToString(analytics);
  ASSERT_TRUE(dumps[0]["minigame"].is_object()) << "the dim tap closed the window";
  EXPECT_EQ(dumps[0]["minigame"]["mode"], "YesNoMultiQuestions");
  EXPECT_EQ(dumps[0]["minigame"]["buttons"][0]["text"], "True");
  EXPECT_EQ(dumps[1]["balances"]["keys"], 2);
  EXPECT_TRUE(dumps[2]["minigame"].is_null());
  EXPECT_EQ(dumps[2]["balances"]["keys"], 2);
  EXPECT_EQ(dumps[2]["balances"]["coins"], dumps[0]["balances"]["coins"]);
  EXPECT_GT(dumps[2]["story"]["path"][1].get<int>(), dumps[0]["story"]["path"][1].get<int>());
}

TEST(Minigame, AKillInsideTheMiniGameResumesAtItsOpenerWithNothingChargedTwice) {
  // A paid attempt, won, killed while its coins fly: nothing was stored
  // since the opener, so the run resumes at the opener with the key back,
  // and the coins of the attempt won afterwards are credited once.
  const std::string win = "answer right\nwait 0.5\nanswer right\nwait 0.5\nanswer right\nwait 3.5\n";
  const std::string script = std::string("wait 3\n") + "tap " + kStart + "\nwait 2\n" + win + "tap " + kContinue +
                             "\nwait 0.5\ndump -\n" +       // 0: paying out
                             "restart\nwait 3\ndump -\n" +  // 1: at the opener again
                             "tap " + kStart + "\nwait 2\n" + win + "tap " + kContinue +
                             "\nwait 4\ndump -\n";  // 2: paid once
  const std::vector<Json> dumps = Play(1, "MGA", script, 2, false);
  ASSERT_EQ(dumps.size(), 3u);
  const int coins = dumps[0]["stored"]["cointCount"].get<int>();
  EXPECT_EQ(dumps[0]["balances"]["keys"], 1);
  EXPECT_TRUE(dumps[0]["minigame"]["result"]["payingOut"]);
  EXPECT_EQ(dumps[1]["story"]["path"], dumps[0]["story"]["path"]);
  EXPECT_TRUE(dumps[1]["minigame"]["start"]["waiting"]);
  EXPECT_EQ(dumps[1]["balances"]["keys"], 2) << "the key of the killed attempt was never stored";
  EXPECT_EQ(dumps[1]["balances"]["coins"], coins);
  EXPECT_TRUE(dumps[2]["minigame"].is_null());
  EXPECT_EQ(dumps[2]["balances"]["keys"], 1);
  EXPECT_EQ(dumps[2]["balances"]["coins"], coins + 10);
}

TEST(Minigame, TheBoardSceneStartsForAKeyMovesBySwipesAndArrowsAndItsExitWindowSkipsOrLeaves) {
  // Every move keeps the sum of the tiles and then adds two tiles of 2.
  const std::string start = std::string("wait 3\ndump -\n") +           // 0: waiting
                            "tap " + kStart + "\nwait 2.5\ndump -\n" +  // 1: two tiles
                            "swipe left\nwait 1\ndump -\n" +            // 2: a drag
                            "key up\nwait 1\ndump -\n" +                // 3: a key
                            "tap /Top/Panel/Exit\nwait 1\ndump -\n";    // 4: the exit window
  const std::vector<Json> skip =
      RunIn(Record(2, false), start + "tap /Windows/MGExitWindow/Skip\nwait 4\ndump -\n", "MG2048");
  ASSERT_EQ(skip.size(), 6u);
  const Json& waiting = skip[0]["minigame"];
  ASSERT_TRUE(waiting.is_object()) << skip[0].dump();
  EXPECT_EQ(waiting["mode"], "MG2048");
  EXPECT_EQ(waiting["numberOfWins"], 2048);
  EXPECT_EQ(waiting["marks"].size(), 10u) << "log2(2048) - 1 marks";
  EXPECT_TRUE(waiting["start"]["keyShown"]);
  EXPECT_EQ(BoardSum(waiting), 0);
  EXPECT_EQ(skip[1]["balances"]["keys"], 1);
  EXPECT_EQ(BoardSum(skip[1]["minigame"]), 4);
  EXPECT_EQ(BoardSum(skip[2]["minigame"]), 8) << "the swipe made a move";
  EXPECT_EQ(BoardSum(skip[3]["minigame"]), 12) << "the arrow key made a move";
  const Json& windows = skip[4]["windows"];
  EXPECT_NE(std::find(windows.begin(), windows.end(), "MGExitWindow"), windows.end()) << windows.dump();
  EXPECT_EQ(skip[5]["activeScene"], "Life") << "the skip goes back to the story";
  EXPECT_EQ(skip[5]["balances"]["keys"], 0) << "the start and the skip cost a key each";

  const std::vector<Json> leave =
      RunIn(Record(2, false), start + "tap /Windows/MGExitWindow/Menu\nwait 4\ndump -\n", "MG2048");
  ASSERT_EQ(leave.size(), 6u);
  EXPECT_EQ(leave[5]["activeScene"], "MainMenu");
  EXPECT_EQ(leave[5]["balances"]["keys"], 1);
}

TEST(Minigame, TheExitWindowWithTooFewKeysSkipsNothing) {
  const std::vector<Json> dumps = RunIn(Record(0, true),
                                        "wait 3\ntap /Top/Panel/Exit\nwait 1\ntap /Windows/MGExitWindow/Skip\n"
                                        "wait 4\ndump -\n",
                                        "MG2048");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["activeScene"], "MG2048");
  EXPECT_EQ(dumps[0]["balances"]["keys"], 0);
  EXPECT_TRUE(dumps[0]["minigame"].is_object());
}

#endif
