// CHLOE's mini-games in the real game, driven by scripts from the step that
// opens them: a quiz answered wrongly once and then rightly pays its coins
// into the counter and the record; a lost attempt offers a new one for a
// key; a skip costs keys and the story goes on; a kill inside the mini-game
// resumes at its opener with nothing charged twice.
#include <gtest/gtest.h>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using Platform::Json;

const char* const kStart = "/Windows/MGWindow/StartPanel/StartButton";
const char* const kContinue = "/Windows/MGWindow/ResultPanel/Continue";
const char* const kSkip = "/Windows/MGWindow/Skip";

// Runs `script` from CHLOE's step `step` of chapter `chapter`, with keys and
// coins as given, and returns the dumps.
std::vector<Json> Play(size_t chapter, const std::string& step, const std::string& script, int keys = 2,
                       bool firstFree = true) {
  EndToEnd::TempDir dir;
  const int position = EndToEnd::StoryStep(chapter, step);
  EXPECT_GE(position, 0) << step;
  Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
  record["actionDataList"] = Json::array({static_cast<int>(chapter), position});
  record["language"] = "en";
  record["keyCount"] = keys;
  record["isFirstMG"] = firstFree;
  EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
  EndToEnd::WriteFile(dir.Path() / "script.txt", script);
  EndToEnd::GameResult imported = EndToEnd::RunTool(
      {"save", "import", (dir.Path() / "record.json").string(), "--profile", (dir.Path() / "profile").string()},
      dir.Path());
  EXPECT_EQ(imported.status, 0) << imported.err;
  EndToEnd::GameResult result =
      EndToEnd::RunGame({"--headless", "--scene", "Life", "--seed", "1", "--script",
                         (dir.Path() / "script.txt").string(), "--profile", (dir.Path() / "profile").string()},
                        dir.Path());
  EXPECT_EQ(result.status, 0) << result.err;
  return EndToEnd::Dumps(result);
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
  const std::vector<Json> dumps = Play(1, "MGA", script);
  ASSERT_EQ(dumps.size(), 7u);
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
  const std::string script =
      std::string("wait 3\ndump -\n") + "tap " + kSkip + "\nwait 0.3\ndump -\n" + "wait 3\ndump -\n";
  const std::vector<Json> dumps = Play(2, "MGC", script, 3, false);
  ASSERT_EQ(dumps.size(), 3u);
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

#endif
