// Puzzle scenes and the tutorial through the built game on the real content:
// CHLOE's story enters the torn-photograph puzzle, two pieces are dragged
// home, a kill in the middle brings the puzzle back afresh with the story
// intact, all four pieces finish it and the story goes on; autoplay plays
// the roulette and the puzzle, and the tutorial of the prologue.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

using Platform::Json;
namespace fs = std::filesystem;

// The save path of a step anywhere in a chapter: at each level the position
// among the steps (every step component counts, as a sequence runs them)
// down to it.
std::vector<int> PathTo(size_t chapter, const std::string& name) {
  const Json story = Json::parse(
      EndToEnd::ReadFile(fs::path(STORYGAME_SOURCE_DIR) / "content/Resources/CharactersLogic/CHLOE.prefab.json"));
  // The path grows and shrinks as one shared stack while find walks the tree, so when find returns
  // true it holds just the positions from the chapter down to the match.
  std::vector<int> path;
  // Depth-first search over one level of steps. It is a std::function because the lambda calls
  // itself by name for nested sequences.
  std::function<bool(const Json&)> find = [&](const Json& parent) {
    // One counter runs across the components of every child on this level, not per child. If the
    // first child carries two action components, they take 0 and 1, and the next child's first
    // action is 2.
    int position = 0;
    for (const Json& child : parent.value("children", Json::array())) {
      // An inactive child takes no position, and nothing below it is searched.
      if (!child.value("active", true)) continue;
      for (const Json& c : child.value("components", Json::array())) {
        // The rfind at offset 0 is a prefix test: only enabled components whose type starts with
        // "Action" advance the counter.
        if (!c.value("enabled", true) || c.value("type", "").rfind("Action", 0) != 0) continue;
        // Pushed before the test, so that a match leaves its own position as the last entry and a
        // nested search appends below it.
        path.push_back(position);
        // A sequence is one step with its own steps below it.
        if (child.value("name", "") == name || (c.value("type", "") == "ActionSequence" && find(child))) return true;
        // Neither this step nor anything under it matched, so its position is taken off again
        // before the next one is tried.
        path.pop_back();
        ++position;
      }
    }
    return false;
  };
  path.push_back(static_cast<int>(chapter));
  // An empty path means that no such step exists; without this return the caller would get a path
  // holding only the chapter number. The tests assert on it before importing.
  if (!find(story.at("children").at(chapter))) return {};
  return path;
}

// Turns a step path into a stored profile: the fixture record supplies every other field, and the
// save tool writes it to the profile folder that Play reads.
void Import(const fs::path& dir, const std::vector<int>& path) {
  Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
  record["actionDataList"] = path;
  record["language"] = "en";
  // The menu's play button goes to the record's current scene, so this sends the first run into
  // the story at the imported step.
  record["currentScene"] = "Life";
  EndToEnd::WriteFile(dir / "record.json", record.dump());
  EndToEnd::GameResult imported = EndToEnd::RunTool(
      {"save", "import", (dir / "record.json").string(), "--profile", (dir / "profile").string()}, dir);
  ASSERT_EQ(imported.status, 0) << imported.err;
}

// Every call on the same folder uses the same profile, so a second run continues from what the
// first one stored. The fixed seed keeps the runs alike.
EndToEnd::GameResult Play(const fs::path& dir, const std::string& script) {
  EndToEnd::WriteFile(dir / "script.txt", script);
  return EndToEnd::RunGame({"--headless", "--seed", "1", "--system-language", "English", "--script",
                            (dir / "script.txt").string(), "--profile", (dir / "profile").string()},
                           dir);
}

std::string Point(const Json& p) { return p[0].dump() + " " + p[1].dump(); }

// Drags every piece not yet placed, in order, from where it is picked up to
// where its drop counts.
std::string DragAll(const Json& puzzle, size_t count) {
  // The coordinates come from an earlier dump, so the script is right only while the pieces lie
  // where that dump saw them. A count above the number of unplaced pieces just drags them all.
  std::string script;
  for (const Json& piece : puzzle["pieces"]) {
    if (count == 0) break;
    if (piece["placed"].get<bool>()) continue;
    // The wait after each drag gives the piece time to settle before the next drag starts.
    script += "drag " + Point(piece["grab"]) + " " + Point(piece["drop"]) + " 12\nwait 0.6\n";
    --count;
  }
  return script;
}

// These taps lead to the record's current scene: the story after Import, but the puzzle itself
// once the first run has stored PuzzlePhoto.
const char* const kToTheStory = "frames 2\ntap /Splash/Background\nwait 1\ntap /Menu/Cards/CHLOE/Play\nwait 3\n";
const char* const kOpen = "wait 0.5\ntap /Scene/Puzzle/Sketchbook\nwait 0.5\n";

TEST(PuzzleScenes, TheStoryRunsThePhotoPuzzleByDragsAndARestartInTheMiddleStartsItAfresh) {
#ifndef STORYTOOL_BINARY
  // Import needs the save tool, so without it there is no way to place the story at the step.
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  EndToEnd::TempDir dir;
  const std::vector<int> loader = PathTo(2, "SceneLoader_PuzzlePhoto");
  ASSERT_FALSE(loader.empty()) << "chapter 2 has no step loading PuzzlePhoto";
  Import(dir.Path(), loader);

  // Into the scene; where the pieces are and go.
  EndToEnd::GameResult first = Play(dir.Path(), std::string(kToTheStory) + "dump -\n" + kOpen + "dump -\n");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  std::vector<Json> dumps = EndToEnd::Dumps(first);
  ASSERT_EQ(dumps.size(), 2u) << first.out;
  EXPECT_EQ(dumps[0]["activeScene"], "PuzzlePhoto");
  EXPECT_EQ(dumps[0]["sceneLoader"]["currentScene"], "PuzzlePhoto");
  // The same path with its last position one higher: a loader at {2, 5} would give {2, 6}.
  std::vector<int> next = loader;
  ++next.back();
  EXPECT_EQ(dumps[0]["stored"]["actionDataList"], Json(next)) << "the switch saved the step after the loader";
  EXPECT_EQ(dumps[0]["puzzle"]["inventory"]["state"], "closed");
  // A copy, because dumps is overwritten by the second run. All its pieces are still unplaced, so
  // both DragAll calls below start from the first piece, which suits the puzzle that begins afresh
  // after the restart.
  const Json opened = dumps[1]["puzzle"];
  ASSERT_EQ(opened["inventory"]["state"], "open") << opened.dump();
  EXPECT_EQ(opened["counter"], 4);
  const Json flags = dumps[1]["stored"]["triggerDataList"];

  // Back in (the record's current scene): two pieces, a kill, then all.
  const std::string script = std::string(kToTheStory) + kOpen + DragAll(opened, 2) +
                             "dump -\n"  // 0: two placed
                             "restart\n" +
                             kToTheStory + kOpen + "dump -\n"  // 1: afresh
                             + DragAll(opened, 4) +
                             "dump -\n"             // 2: all placed
                             "wait 3\ndump -\n"     // 3: back in the story
                             "wait 1.5\ndump -\n";  // 4: the next line
  EndToEnd::GameResult second = Play(dir.Path(), script);
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  dumps = EndToEnd::Dumps(second);
  ASSERT_EQ(dumps.size(), 5u) << second.out;
  EXPECT_EQ(dumps[0]["activeScene"], "PuzzlePhoto");
  EXPECT_EQ(dumps[0]["puzzle"]["placed"], 2);
  // The counter shows the pieces still to place: 4 at the start, 2 here, 0 at the end.
  EXPECT_EQ(dumps[0]["puzzle"]["counter"], 2);

  EXPECT_EQ(dumps[1]["activeScene"], "PuzzlePhoto") << "the record's current scene";
  EXPECT_EQ(dumps[1]["puzzle"]["placed"], 0);
  EXPECT_EQ(dumps[1]["puzzle"]["counter"], 4);
  EXPECT_EQ(dumps[1]["stored"]["actionDataList"], Json(next)) << "nothing of the story lost";
  EXPECT_EQ(dumps[1]["stored"]["triggerDataList"], flags);

  EXPECT_EQ(dumps[2]["puzzle"]["placed"], 4);
  EXPECT_EQ(dumps[2]["puzzle"]["counter"], 0);
  for (const Json& piece : dumps[2]["puzzle"]["pieces"]) EXPECT_NEAR(piece["angle"].get<double>(), 0, 0.5);
  EXPECT_EQ(dumps[3]["activeScene"], "Life");
  EXPECT_EQ(dumps[3]["sceneLoader"]["currentScene"], "Life");
  EXPECT_TRUE(dumps[3]["puzzle"].is_null());
  EXPECT_EQ(dumps[4]["dialog"]["text"],
            "Two girls on the jetty by the hut on the far shore: Mum and Abby, laughing. On the back: \"N. and A. "
            "Lantern Night.\"")
      << dumps[4]["dialog"].dump();
#endif
}

TEST(PuzzleScenes, AutoplaySpinsTheRouletteSolvesThePhotoAndPlaysOn) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  EndToEnd::TempDir dir;
  const std::vector<int> loader = PathTo(2, "SceneLoader_PuzzleRoulette");
  ASSERT_FALSE(loader.empty());
  Import(dir.Path(), loader);
  EndToEnd::GameResult result = EndToEnd::RunGame({"--headless", "--autoplay", "--skip", "--seed", "1", "--frames",
                                                   "200000", "--profile", (dir.Path() / "profile").string()},
                                                  dir.Path());
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const size_t spun = result.out.find("puzzle: the roulette stopped on ");
  ASSERT_NE(spun, std::string::npos) << result.out;
  const size_t blue = result.out.find("Blue, the colour of Abby's scarf.");
  const size_t gold = result.out.find("Gold, like the light on the far shore.");
  // Exactly one of the two lines may appear: the comparison of the two "not found" results fails
  // if both or neither are in the transcript.
  EXPECT_NE(blue == std::string::npos, gold == std::string::npos) << "one branch of the wheel\n" << result.out;
  // The missing line's npos is the largest size_t, so min picks the position of the line that was
  // found, which must come after the spin.
  EXPECT_GT(std::min(blue, gold), spun);
  const size_t solved = result.out.find("puzzle: 4 of 4 placed");
  ASSERT_NE(solved, std::string::npos) << result.out;
  // Searching from the solved position makes this an order check: the line must follow the puzzle,
  // not merely appear somewhere.
  EXPECT_NE(result.out.find("Two girls on the jetty", solved), std::string::npos) << result.out;
  // Takes the last line with its newline. Starting at size - 2 steps over the final newline: for
  // "a\nend\n" the search starts at 4, finds the newline at 1, and substr(2) gives "end\n".
  EXPECT_EQ(result.out.substr(result.out.rfind('\n', result.out.size() - 2) + 1), "end: coming soon\n") << result.out;
#endif
}

TEST(PuzzleScenes, AutoplayTapsThroughTheTutorialOfTheBottomBarAndTheMinigameScreen) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  EndToEnd::TempDir dir;
  // The first step of chapter 0, so the whole prologue is played.
  Import(dir.Path(), {0, 0});
  EndToEnd::GameResult result = EndToEnd::RunGame({"--headless", "--autoplay", "--skip", "--seed", "1", "--frames",
                                                   "100000", "--profile", (dir.Path() / "profile").string()},
                                                  dir.Path());
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const size_t bar = result.out.find("tutorial: This handle opens the story menu. Tap it.");
  ASSERT_NE(bar, std::string::npos) << result.out;
  // Each second search starts where the first text was found, so the transcript must show the two
  // in this order.
  EXPECT_NE(result.out.find("tutorial: Here: back to the main menu", bar), std::string::npos) << result.out;
  const size_t screen = result.out.find("tutorial screen: TutorialMinigame");
  ASSERT_NE(screen, std::string::npos) << result.out;
  EXPECT_NE(result.out.find("minigame: History lesson", screen), std::string::npos) << result.out;
#endif
}

}  // namespace
