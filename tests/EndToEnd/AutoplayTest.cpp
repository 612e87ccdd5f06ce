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
    std::vector<std::string> arguments{"--headless", "--autoplay",     "--profile", (dir.Path() / "profile").string(),
                                       "--content",  content.string(), "--seed",    "1"};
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
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("chapter: ", 0) == 0;
  })) << result.out;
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

namespace {
// The story lines of a transcript: dialog and narration, without the event
// lines.
std::vector<std::string> StoryLines(const std::string& transcript) {
  static const char* const events[] = {"chapter: ", "choice: ", "background: ", "music: ", "header: ",
                                       "bar: ",     "inform: ", "end: ",        "stuck: ", "minigame: "};
  std::vector<std::string> story;
  for (const std::string& line : Lines(transcript)) {
    bool event = false;
    for (const char* prefix : events) event = event || line.rfind(prefix, 0) == 0;
    if (!event) story.push_back(line);
  }
  return story;
}

bool IsChat(const std::string& line) { return line.rfind("chat [", 0) == 0; }

std::vector<std::string> WithoutChat(std::vector<std::string> lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(), IsChat), lines.end());
  return lines;
}

std::vector<std::string> ChatOnly(std::vector<std::string> lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return !IsChat(l); }), lines.end());
  return lines;
}

// Every line of `wanted` occurs in `lines`, in the same order.
bool InOrderWithin(const std::vector<std::string>& wanted, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines)
    if (at < wanted.size() && line == wanted[at]) ++at;
  return at == wanted.size();
}

std::string LastChapter(const std::string& transcript) {
  std::string chapter;
  for (const std::string& line : Lines(transcript))
    if (line.rfind("chapter: ", 0) == 0) chapter = line;
  return chapter;
}

TEST_F(Autoplay, TheRealStoryPlaysThroughItsChapters) {
  GameResult result = Play({"--skip", "--frames", "200000"});
  ASSERT_EQ(result.status, 0) << result.err;
  for (const char* chapter : {"chapter: Chapter0", "chapter: Chapter1", "chapter: Chapter2", "chapter: Chapter3",
                              "chapter: Chapter4", "chapter: Chapter5", "chapter: ComingSoon"})
    EXPECT_NE(result.out.find(chapter), std::string::npos) << chapter << "\n" << result.out;
  const std::vector<std::string> story = StoryLines(result.out);
  EXPECT_GE(story.size(), 150u);
  // The transcript is what the player read: no line twice because its
  // window stayed up through a change of place or a chapter header.
  for (size_t i = 1; i < story.size(); ++i) EXPECT_NE(story[i], story[i - 1]) << "printed twice: " << story[i];
  EXPECT_NE(result.out.find("choice: "), std::string::npos);
  // Through both conversations: the partners' lines, the answers picked.
  for (const char* chat : {"chat [KERRY] ", "chat [CHLOE] ", "chat [SYSTEM_MESSAGE] ", "chat [UNKNOWN] "})
    EXPECT_NE(result.out.find(chat), std::string::npos) << chat;
  // Every mini-game of the story, each mode once, is won on the way.
  for (const char* minigame : {"minigame: History lesson (Default)", "minigame: Mr Evans's riddles (MultiQuestions)",
                               "minigame: Kerry's podcast (YesNoMultiQuestions)", "minigame: Tile lock (MG2048)",
                               "minigame: The \"Remember us?\" lock (MultiQuestions)"})
    EXPECT_NE(result.out.find(minigame), std::string::npos) << minigame;
  size_t opened = 0, won = 0;
  for (const std::string& line : Lines(result.out)) {
    won += line.rfind("minigame: won, ", 0) == 0 ? 1 : 0;
    opened += line.rfind("minigame: ", 0) == 0 && line.back() == ')' ? 1 : 0;
  }
  EXPECT_EQ(won, opened) << "every mini-game opened is won";
  EXPECT_EQ(Lines(result.out).back(), "end: coming soon");
}

TEST_F(Autoplay, LeavingInTheMiddleOfEachChapterResumesAtTheSameStep) {
  GameResult whole = Play({"--skip", "--frames", "200000"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::vector<std::string> expected = StoryLines(whole.out);
  // Frame bounds that end the first run inside the introduction and each
  // chapter (the last one after the library's hidden objects). Not inside a
  // hidden-object scene: coming back lists its items anew, in another order.
  const std::pair<int, const char*> stops[] = {{150, "chapter: Chapter0"},  {450, "chapter: Chapter1"},
                                               {950, "chapter: Chapter2"},  {2050, "chapter: Chapter3"},
                                               {2300, "chapter: Chapter4"}, {2550, "chapter: Chapter5"}};
  for (const auto& [frames, chapter] : stops) {
    fs::remove_all(dir.Path() / "profile");
    GameResult first = Play({"--skip", "--frames", std::to_string(frames)});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(Lines(first.out).back(), "end: frame limit") << first.out;
    EXPECT_EQ(LastChapter(first.out), chapter) << first.out;
    GameResult second = Play({"--skip", "--frames", "200000"});
    ASSERT_EQ(second.status, 0) << second.err;
    // The second run goes on where the first left off: the line on screen at
    // the quit is shown again at most once, nothing else repeats or is lost.
    std::vector<std::string> joined = StoryLines(first.out);
    std::vector<std::string> rest = StoryLines(second.out);
    if (!joined.empty() && !rest.empty() && joined.back() == rest.front()) joined.pop_back();
    joined.insert(joined.end(), rest.begin(), rest.end());
    // A conversation with a partner met before the quit shows the earlier
    // messages again in the new process, and the transcript prints them
    // there: chat lines may come twice, so they must only keep their order.
    EXPECT_EQ(WithoutChat(joined), WithoutChat(expected)) << "stopped at frame " << frames;
    EXPECT_TRUE(InOrderWithin(ChatOnly(expected), ChatOnly(joined))) << "stopped at frame " << frames;
  }
}
}  // namespace

#ifdef STORYTOOL_BINARY
namespace {
// A story generated with one template per chapter (built when the story
// reaches it) plays exactly as the same story in one file, and a run left in
// the middle of a chapter resumes at the same step.
TEST_F(Autoplay, AStoryWithAFilePerChapterPlaysAndResumesAsInOneFile) {
  const fs::path split = dir.Path() / "split";
  fs::copy(kContent, split, fs::copy_options::recursive);
  EndToEnd::GameResult generated = EndToEnd::RunTool({"generate",
                                                      "--content",
                                                      split.string(),
                                                      "--character",
                                                      "CHLOE",
                                                      "--language",
                                                      "ru",
                                                      "--chapter",
                                                      "Chapter0=C0_HEADER:C1_HEADER",
                                                      "--chapter",
                                                      "Chapter1=C1_HEADER:C2_HEADER",
                                                      "--chapter",
                                                      "Chapter2=C2_HEADER:#C2_END",
                                                      "--chapter",
                                                      "Chapter3=C3_HEADER:#C3_END",
                                                      "--chapter",
                                                      "Chapter4=C4_HEADER:#C4_END",
                                                      "--chapter",
                                                      "Chapter5=C5_HEADER:#C5_END",
                                                      "--out",
                                                      "CharactersLogic/CHLOE",
                                                      "--split"},
                                                     dir.Path());
  ASSERT_EQ(generated.status, 0) << generated.out << generated.err;
  ASSERT_TRUE(fs::exists(split / "Resources/CharactersLogic/CHLOE/Chapter1.prefab.json"));
  EXPECT_EQ(EndToEnd::ReadFile(split / "Resources/CharactersLogic/CHLOE.prefab.json").find("ActionHeaderShow"),
            std::string::npos);

  GameResult whole = Play({"--skip", "--frames", "200000"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  fs::remove_all(dir.Path() / "profile");
  GameResult fromFiles = Play({"--skip", "--frames", "200000"}, split);
  ASSERT_EQ(fromFiles.status, 0) << fromFiles.err;
  EXPECT_EQ(fromFiles.out, whole.out);

  fs::remove_all(dir.Path() / "profile");
  GameResult first = Play({"--skip", "--frames", "450"}, split);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(LastChapter(first.out), "chapter: Chapter1") << first.out;
  GameResult second = Play({"--skip", "--frames", "200000"}, split);
  ASSERT_EQ(second.status, 0) << second.err;
  std::vector<std::string> joined = StoryLines(first.out);
  std::vector<std::string> rest = StoryLines(second.out);
  if (!joined.empty() && !rest.empty() && joined.back() == rest.front()) joined.pop_back();
  joined.insert(joined.end(), rest.begin(), rest.end());
  EXPECT_EQ(joined, StoryLines(whole.out));
}
}  // namespace
#endif
