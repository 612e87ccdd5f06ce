// `storygame --headless --autoplay` on the game's own content: it plays from
// the first scene (splash, menu, play) to the end of the available story.
// The story content is still a placeholder, so the checks stay general: a
// transcript, a clean end, the status.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"

namespace {

using EndToEnd::GameResult;
using EndToEnd::RunGame;
using EndToEnd::TempDir;
namespace fs = std::filesystem;

const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";
const fs::path kTwoScenes = fs::path(STORYGAME_TESTS_DIR) / "EndToEnd" / "Fixtures" / "TwoScenes";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class Autoplay : public ::testing::Test {
 protected:
  GameResult Play(std::vector<std::string> extra, const fs::path& content = kContent) {
    std::vector<std::string> arguments{"--headless", "--autoplay", "--profile", (dir.Path() / "profile").string(),
                                       "--content", content.string(), "--seed", "1"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunGame(arguments, dir.Path());
  }
  TempDir dir;
};

TEST_F(Autoplay, PlaysTheGameFromTheSplashToTheEndOfTheStory) {
  // --frames only bounds a run that would otherwise hang.
  GameResult result = Play({"--frames", "200000"});
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  std::vector<std::string> lines = Lines(result.out);
  ASSERT_GE(lines.size(), 2u) << result.out;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("chapter: ", 0) == 0; }))
      << result.out;
  // The end of the available story, not the frame bound or a quit.
  const std::string& last = lines.back();
  EXPECT_TRUE(last == "end: coming soon" || last == "end: no step left to run" || last == "end: back at the main menu")
      << result.out;

  // The next start resumes at the same place and plays to the same end.
  GameResult again = Play({"--skip", "--frames", "200000"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Lines(again.out).back(), last) << again.out;
}

TEST_F(Autoplay, StartsInTheStorySceneWithSkip) {
  GameResult result = Play({"--scene", "Life", "--skip", "--frames", "200000"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Lines(result.out).back().rfind("end: ", 0), 0u) << result.out;
}

TEST_F(Autoplay, AScreenThatNeverMovesIsStuck) {
  GameResult result = Play({}, kTwoScenes);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(Lines(result.out).back().rfind("stuck: no progress for 60 s of game time in scene Hall", 0), 0u)
      << result.out;
  EXPECT_NE(result.err.find("Autoplay is stuck"), std::string::npos) << result.err;
}

TEST_F(Autoplay, OptionsThatDoNotGoTogether) {
  for (std::vector<std::string> bad : {std::vector<std::string>{"--script", "x.txt"}, {"--autoplay=1"}}) {
    GameResult result = Play(bad);
    EXPECT_EQ(result.status, 2) << bad[0];
    EXPECT_TRUE(result.out.empty());
  }
  GameResult skipAlone = RunGame({"--headless", "--skip", "--profile", (dir.Path() / "p").string()}, dir.Path());
  EXPECT_EQ(skipAlone.status, 2);
  EXPECT_NE(skipAlone.err.find("--skip is for --autoplay runs"), std::string::npos) << skipAlone.err;
}

}  // namespace
