// The fixture story (tests/fixtures/story) played by the game binary: it runs
// its chapters, saves at chapter changes and when the story scene goes, and a
// new start resumes at the saved step.
#include <gtest/gtest.h>

#include <sstream>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::Dumps;
using EndToEnd::GameResult;
using Platform::Json;

const fs::path kStory = fs::path(STORYGAME_TESTS_DIR) / "fixtures" / "story";

class FixtureStory : public ::testing::Test {
 protected:
  GameResult Play(const std::string& script) {
    EndToEnd::WriteFile(dir.Path() / "script.txt", script);
    return EndToEnd::RunGame({"--headless", "--script", (dir.Path() / "script.txt").string(), "--profile", Profile(),
                              "--content", kStory.string(), "--seed", "7"},
                             dir.Path());
  }
  std::string Profile() const { return (dir.Path() / "profile").string(); }
  EndToEnd::TempDir dir;
};

TEST_F(FixtureStory, RestartResumesAtTheLastSavedStep) {
  // Arrival ends after half a second and the chapter change saves [1];
  // a second later the story is inside Market's nested sequence.
  GameResult result = Play("wait 1.7\ndump -\nrestart\nframes 1\ndump -\nwait 1.2\ndump -\n");
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 3u) << result.out;
  EXPECT_EQ(dumps[0]["story"]["chapter"], "Market");
  EXPECT_EQ(dumps[0]["story"]["path"], Json::parse("[1, 1, 3]"));
  EXPECT_EQ(dumps[0]["stored"]["actionDataList"], Json::parse("[1]"));
  // The kill lost the unsaved progress: Market starts again from its first step.
  EXPECT_EQ(dumps[1]["frame"], 1);
  EXPECT_EQ(dumps[1]["story"]["chapter"], "Market");
  EXPECT_EQ(dumps[1]["story"]["path"], Json::parse("[1, 1, 1]"));
  EXPECT_EQ(dumps[2]["story"]["path"], Json::parse("[1, 1, 3]"));
}

TEST_F(FixtureStory, LeavingTheStorySavesTheExactStepAndTheNextStartResumesThere) {
  GameResult first = Play("wait 2.2\ndump -\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  Json before = Dumps(first).at(0)["story"];
  EXPECT_EQ(before["path"], Json::parse("[1, 1, 3]"));

  GameResult second = Play("frames 1\ndump -\n");
  ASSERT_EQ(second.status, 0) << second.err;
  Json after = Dumps(second).at(0);
  EXPECT_EQ(after["stored"]["actionDataList"], before["path"]);
  EXPECT_EQ(after["story"], before);
}

TEST_F(FixtureStory, ARecordedBranchIsTakenAgainWithoutAskingTheFlags) {
  // FIXTURE_PATH = "1" picks Bold; a save during Bold's delay holds the branch.
  Json record = Json::parse(EndToEnd::ReadFile(kStory / "expected-record.json"));
  record["actionDataList"] = Json::parse("[1]");
  record["triggerDataList"] = Json::parse(R"([{"triggerID": "FIXTURE_PATH", "value": "1"}])");
  EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
#ifdef STORYTOOL_BINARY
  GameResult imported =
      EndToEnd::RunTool({"save", "import", (dir.Path() / "record.json").string(), "--profile", Profile()}, dir.Path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  GameResult first = Play("wait 2.3\ndump -\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(Dumps(first).at(0)["story"]["path"], Json::parse("[1, 2, 1, 1]"));
  GameResult second = Play("frames 1\ndump -\n");
  EXPECT_EQ(Dumps(second).at(0)["story"]["path"], Json::parse("[1, 2, 1, 1]"));
#else
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
}

TEST_F(FixtureStory, PlayingToTheEndStoresTheExpectedRecord) {
  // The golden record: a fixed run to the end of the available story.
  GameResult played = Play("wait 12\n");
  ASSERT_EQ(played.status, 0) << played.err;
#ifdef STORYTOOL_BINARY
  GameResult exported = EndToEnd::RunTool({"save", "export", "--profile", Profile()}, dir.Path());
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, EndToEnd::ReadFile(kStory / "expected-record.json"));
#else
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
}

}  // namespace
