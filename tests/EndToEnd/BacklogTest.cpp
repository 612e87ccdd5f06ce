// The backlog on CHLOE's story: the lines read in the chapter, opened from
// the bottom bar, are still there after a restart, and the messenger's lines
// are among them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::GameResult;
using Platform::Json;

class Backlog : public ::testing::Test {
 protected:
  GameResult Play(const std::string& script) {
    EndToEnd::WriteFile(dir.Path() / "script.txt", script);
    return EndToEnd::RunGame(
        {"--headless", "--scene", "Life", "--seed", "1", "--system-language", "English", "--script",
         (dir.Path() / "script.txt").string(), "--profile", (dir.Path() / "profile").string()},
        dir.Path());
  }
  EndToEnd::TempDir dir;
};

const char* const kOpen = "tap /UI/Buttom\nwait 1\ntap /UI/Buttom/Panel/Backlog\nwait 1.5\n";

TEST_F(Backlog, TheChaptersLinesShowFromTheBottomBarAfterARestart) {
  GameResult result = Play(std::string("wait 4\n") + "key space\nwait 1.5\nkey space\nwait 1.5\nkey space\nwait 1.5\n" +
                           "dump -\npause\nrestart\nwait 4\n" + kOpen + "dump -\nscreenshot " +
                           (dir.Path() / "backlog.png").string() + "\n");
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 2u) << result.out;
  const Json& before = dumps[0]["backlog"];
  const Json& after = dumps[1]["backlog"];
  EXPECT_EQ(before["open"], false);
  EXPECT_EQ(before["chapter"], "Chapter0");
  // Four lines shown before the pause: the narration, then Dad.
  ASSERT_EQ(before["lines"].size(), 4u) << before.dump();
  EXPECT_EQ(before["lines"][0]["speaker"], "");
  EXPECT_EQ(before["lines"][2]["speaker"], "Dad");
  EXPECT_EQ(dumps[0]["save"]["backlog"].size(), 4u) << "the record keeps the lines as keys";

  // After the kill the line on screen is the saved one again; the backlog
  // window lists every line read, the speaker above the text.
  EXPECT_EQ(after["open"], true);
  EXPECT_EQ(after["lines"], before["lines"]);
  ASSERT_EQ(after["shown"].size(), before["lines"].size()) << after.dump();
  EXPECT_EQ(after["shown"][0], before["lines"][0]["text"]);
  EXPECT_EQ(after["shown"][2], "Dad\n" + before["lines"][2]["text"].get<std::string>());
  EXPECT_TRUE(fs::file_size(dir.Path() / "backlog.png") > 0);
}

TEST_F(Backlog, MessengerLinesReadInTheChapterAreListedWithTheirWriter) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  // A record saved inside the introduction's conversation: the backlog
  // holds a line of the story and two of the messenger.
  Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
  record.erase("actionNameList");
  record.erase("actionNextList");
  record["actionDataList"] = Json::array({0, 2});
  record["language"] = "en";
  record["backlogChapter"] = "Chapter0";
  record["backlog"] = Json::parse(
      R"([{"speaker": "", "key": "C0L001N"}, {"speaker": "KERRY", "key": "C0M001"},
          {"speaker": "CHLOE", "key": "C0M011ME"}])");
  EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
  GameResult imported = EndToEnd::RunTool(
      {"save", "import", (dir.Path() / "record.json").string(), "--profile", (dir.Path() / "profile").string()},
      dir.Path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  GameResult result = Play(std::string("wait 3\n") + kOpen + "dump -\n");
  ASSERT_EQ(result.status, 0) << result.err;
  const Json backlog = EndToEnd::Dumps(result).at(0)["backlog"];
  ASSERT_GE(backlog["shown"].size(), 3u) << backlog.dump();
  EXPECT_EQ(backlog["lines"][1]["speaker"], "Kerry");
  EXPECT_EQ(backlog["shown"][1].get<std::string>().rfind("Kerry\n", 0), 0u) << backlog.dump();
  EXPECT_EQ(backlog["lines"][2]["speaker"], "Chloe");
#endif
}

}  // namespace
