// The key timer and the advertisements in the real game: a wait running
// from the last key spent on a chapter, the clock moved, a kill and a new start with the
// wait running, a house advertisement watched through the speed-up button,
// and the key arriving in the stored record; and the story's advertisement
// for a hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Time/UtcClock.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::GameResult;
using Platform::Json;

class KeyTimerGame : public ::testing::Test {
 protected:
  // Stores a record (the fixture's, with these changes), then runs `script`
  // from the first scene and returns the snapshots it dumped.
  std::vector<Json> Play(const Json& changes, const std::string& script) {
    Json record =
        Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
    record["language"] = "en";
    for (auto it = changes.begin(); it != changes.end(); ++it) record[it.key()] = it.value();
    EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
    EndToEnd::WriteFile(dir.Path() / "script.txt", script);
    std::vector<Json> dumps;
#ifdef STORYTOOL_BINARY
    GameResult imported = EndToEnd::RunTool(
        {"save", "import", (dir.Path() / "record.json").string(), "--profile", (dir.Path() / "profile").string()},
        dir.Path());
    EXPECT_EQ(imported.status, 0) << imported.err;
    GameResult result = EndToEnd::RunGame({"--headless", "--seed", "1", "--clock", "2026-12-22T12:00:00", "--script",
                                           (dir.Path() / "script.txt").string(), "--profile",
                                           (dir.Path() / "profile").string(), "--system-language", "English"},
                                          dir.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    err = result.err;
    dumps = EndToEnd::Dumps(result);
#endif
    return dumps;
  }
  static int64_t Seconds(const Json& text) {
    auto moment = Platform::UtcClock::Parse(text.get<std::string>());
    EXPECT_TRUE(moment) << text;
    return moment ? std::chrono::duration_cast<std::chrono::seconds>(moment->time_since_epoch()).count() : 0;
  }

  EndToEnd::TempDir dir;
  std::string err;
};

const char* const kToTheStory = "frames 2\ntap /Splash/Background\ntap /Menu/Cards/CHLOE/Play\nwait 3\n";

TEST_F(KeyTimerGame, AWaitSurvivesAKillAVideoShortensItAndTheKeyArrivesInTheRecord) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
  const fs::path shots = dir.Path();
  // The end of chapter 1: its window asks the last key for chapter 2.
  const int opener = EndToEnd::StoryStep(1, "ChapterOpener");
  ASSERT_GT(opener, 0);
  const std::string script = std::string(kToTheStory) + "dump -\ntap /Windows/ChapterOpenWindow/Open\nwait 2\n" +
                             "dump -\nscreenshot " + (shots / "timer.png").string() +
                             "\nclock +10\nwait 1.1\ndump -\n"
                             // The phone puts the game away (it stores the record) and kills it.
                             "pause\nrestart\n" +
                             kToTheStory +
                             "dump -\ntap /Top/Panel/KeyBank/Wait/SpeedUp\nframes 30\ndump -\nscreenshot " +
                             (shots / "ad.png").string() +
                             "\nframes 900\ndump -\ntap /HouseAd/Close\nwait 1.1\ndump -\n"
                             "clock +15\nwait 2.5\ndump -\npause\nresume\ndump -\n";
  std::vector<Json> d = Play(Json{{"keyCount", 1}, {"actionDataList", Json::array({1, opener})}}, script);
  ASSERT_EQ(d.size(), 9u) << err;
  const Json& window = d[0]["chapterOpen"];
  ASSERT_TRUE(window.is_object()) << d[0]["windows"];
  EXPECT_EQ(window["text"].get<std::string>().substr(0, 30), "The light on the far shore has");
  EXPECT_EQ(d[0]["keyTimer"]["running"], false) << "a key left: no wait";
  d.erase(d.begin());

  // The key paid for chapter 2, and the last key gone starts a 30-minute wait.
  const Json& started = d[0]["keyTimer"];
  EXPECT_EQ(d[0]["chapterOpen"], nullptr);
  EXPECT_EQ(d[0]["story"]["chapter"], "Chapter2");
  EXPECT_EQ(d[0]["activeScene"], "Life");
  EXPECT_EQ(started["keys"], 0);
  EXPECT_EQ(started["running"], true);
  EXPECT_GT(started["secondsLeft"].get<int>(), 1790);
  EXPECT_LE(started["secondsLeft"].get<int>(), 1800);
  EXPECT_EQ(started["text"].get<std::string>().substr(0, 5), "0:29:");
  EXPECT_EQ(d[0]["ads"]["initialised"], true);
  const int64_t due = Seconds(started["nextKeyTime"]);
  EXPECT_GE(due - Seconds(Json("2026-12-22T12:30:00Z")), 0) << "30 minutes after the key was spent";
  EXPECT_LT(due - Seconds(Json("2026-12-22T12:30:00Z")), 10);

  // Ten minutes later by the wall clock.
  const int afterTen = d[1]["keyTimer"]["secondsLeft"];
  EXPECT_NEAR(afterTen, started["secondsLeft"].get<int>() - 601, 2);

  // Killed and started again: the stored wait goes on, not a new one.
  const Json& resumed = d[2]["keyTimer"];
  EXPECT_EQ(d[2]["activeScene"], "Life");
  EXPECT_EQ(resumed["running"], true);
  EXPECT_EQ(resumed["nextKeyTime"], started["nextKeyTime"]);
  EXPECT_EQ(d[2]["stored"]["nextKeyTime"], started["nextKeyTime"]);
  EXPECT_LT(resumed["secondsLeft"].get<int>(), afterTen);
  EXPECT_GT(resumed["secondsLeft"].get<int>(), afterTen - 15);

  // The speed-up plays a house advertisement over everything.
  EXPECT_EQ(d[3]["ads"]["showing"], true);
  EXPECT_EQ(d[3]["ads"]["close"], nullptr) << "no way out before the countdown ends";
  EXPECT_EQ(d[3]["inputBlocked"], 0);
  EXPECT_EQ(d[4]["ads"]["close"], "/HouseAd/Close");

  // Watched to the end: five minutes off, written into the record.
  const Json& sped = d[5]["keyTimer"];
  EXPECT_EQ(d[5]["ads"]["showing"], false);
  EXPECT_EQ(Seconds(sped["nextKeyTime"]), due - 300);
  EXPECT_NEAR(sped["secondsLeft"].get<int>(), resumed["secondsLeft"].get<int>() - 300 - 17, 3);

  // The wait runs out: one key, the timer gone, and the stored record has it.
  EXPECT_EQ(d[6]["keyTimer"]["keys"], 1);
  EXPECT_EQ(d[6]["keyTimer"]["running"], false);
  EXPECT_EQ(d[6]["keyTimer"]["nextKeyTime"], "");
  EXPECT_EQ(d[6]["balances"]["keys"], 1);
  EXPECT_EQ(d[7]["stored"]["keyCount"], 1);
  EXPECT_EQ(d[7]["stored"]["nextKeyTime"], "");
  EXPECT_TRUE(fs::exists(shots / "timer.png"));
  EXPECT_TRUE(fs::exists(shots / "ad.png"));
}

TEST_F(KeyTimerGame, TheStoryOffersAHintForWatchingAnAdvertisementAndGoesOnAfterIt) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
  // Chapter 1's paid choice; its second option leads to the offer.
  const int choice = EndToEnd::StoryStep(1, "ChangeDialog_C1L066CH");
  ASSERT_GT(choice, 0);
  const std::string script = std::string(kToTheStory) +
                             "tap-text Ask Mr Evans\nwait 1\nkey space\nwait 1\nkey space\nwait 1\nkey space\n"
                             "wait 1\ndump -\ntap-text Watch a video for a hint\nwait 1\ndump -\nframes 900\n"
                             "dump -\ntap /HouseAd/Close\nwait 1.5\ndump -\n";
  std::vector<Json> d = Play(Json{{"actionDataList", Json::array({1, choice})}}, script);
  ASSERT_EQ(d.size(), 4u) << err;
  ASSERT_EQ(d[0]["choices"].size(), 2u) << d[0]["dialog"];
  EXPECT_EQ(d[0]["choices"][0]["text"], "Watch a video for a hint");
  EXPECT_EQ(d[1]["ads"]["showing"], true);
  EXPECT_EQ(d[1]["inputBlocked"], 0) << "the advertisement takes the taps, the story waits behind it";
  EXPECT_EQ(d[2]["ads"]["close"], "/HouseAd/Close");
  EXPECT_EQ(d[3]["ads"]["showing"], false);
  EXPECT_NE(d[3]["dialog"]["text"].get<std::string>().find("blinks three times"), std::string::npos) << d[3]["dialog"];
}

}  // namespace
