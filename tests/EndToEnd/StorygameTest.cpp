// Drives the built game binary with --headless --script, as outside checks do.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

using EndToEnd::Dumps;
using EndToEnd::GameResult;
using EndToEnd::RunGame;
using EndToEnd::TempDir;
using EndToEnd::WriteFile;
using Platform::Json;
namespace fs = std::filesystem;

// Both paths start from macros supplied by the build, so they don't depend on the folder the tests
// are started from.
const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";
const fs::path kTwoScenes = fs::path(STORYGAME_TESTS_DIR) / "EndToEnd" / "Fixtures" / "TwoScenes";

// Shared by the tests of this file: Play covers the usual headless run with a script, while tests
// of the command line itself call RunGame with their own arguments.
class Storygame : public ::testing::Test {
 protected:
  // Writes the script into the test's folder, runs the game on it to its end and hands back the
  // exit status and both output streams without judging them, since several tests expect a
  // failure. A second call in the same test reuses the script's path and the same profile folder.
  GameResult Play(const std::string& script, std::vector<std::string> extra = {}, const fs::path& content = kContent) {
    WriteFile(dir.Path() / "script.txt", script);
    std::vector<std::string> arguments{"--headless",
                                       "--script",
                                       (dir.Path() / "script.txt").string(),
                                       "--profile",
                                       (dir.Path() / "profile").string(),
                                       "--content",
                                       content.string()};
    // The extra options go after the fixed ones. An option and its value are two neighbouring
    // elements, such as "--scene" and "Cellar".
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunGame(arguments, dir.Path());
  }

  // GoogleTest builds a new fixture object for each test, so a script or profile left by one test
  // isn't seen by the next.
  TempDir dir;
};

TEST_F(Storygame, FramesThenDumpShowsTheFirstScene) {
  GameResult result = Play("frames 10\ndump -\n");
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  // This has to stop the test when it fails: dumps[0] below would read past the end of an empty
  // list.
  ASSERT_EQ(dumps.size(), 1u) << result.out;
  EXPECT_EQ(dumps[0]["frame"], 10);
  // Ten frames of 1/60 s make 0.16667 s. The tolerance covers rounding only; one frame too many or
  // too few is off by 0.0167 and fails.
  EXPECT_NEAR(dumps[0]["time"].get<double>(), 10.0 / 60, 1e-5);
  // The first scene brings in the persistent scene at once.
  EXPECT_EQ(dumps[0]["scenes"], Json::parse(R"(["Start", "Game"])"));
  EXPECT_EQ(dumps[0]["activeScene"], "Start");
  EXPECT_TRUE(fs::exists(dir.Path() / "profile" / "prefs.sqlite3"));
}

// The second dump must say 3 and not 8, so restart sets the frame count back to zero. "clock +30"
// counts in minutes: 10:00 becomes 10:30. The eight frames add up to about 0.13 s, too little to
// show in the seconds.
TEST_F(Storygame, RestartCountsFramesAgainAndKeepsTheWallClock) {
  GameResult result = Play("frames 5\ndump -\nrestart\nclock +30\nframes 3\ndump -\nquit\nframes 100\n",
                           {"--clock", "2026-12-22T10:00"});
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 2u) << result.out;
  EXPECT_EQ(dumps[0]["frame"], 5);
  EXPECT_EQ(dumps[0]["clock"], "2026-12-22T10:00:00");
  EXPECT_EQ(dumps[1]["frame"], 3);
  EXPECT_EQ(dumps[1]["scenes"], Json::parse(R"(["Start", "Game"])"));
  EXPECT_EQ(dumps[1]["clock"], "2026-12-22T10:30:00");
}

TEST_F(Storygame, WaitAdvancesGameTimeByTheSeconds) {
  GameResult result = Play("frames 2\ndump -\nwait 1\ndump -\n");
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 2u);
  // Taking the difference leaves out the two frames that ran before the wait.
  double waited = dumps[1]["time"].get<double>() - dumps[0]["time"].get<double>();
  // A wait covers whole frames, so the result is a range: 60 frames give 1.0 and pass, 59 give
  // 0.983 and fail here, 62 give 1.033 and fail the upper bound. The small slack is for rounding.
  EXPECT_GE(waited, 1.0 - 1e-5);
  EXPECT_LT(waited, 1.0 + 1.0 / 60);
}

TEST_F(Storygame, BadScriptLineFailsBeforeAnythingRuns) {
  GameResult result = Play("dump -\n\nfly to the moon\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("script.txt:3: unknown command \"fly\""), std::string::npos) << result.err;
}

// Both lines are well formed, so the script starts, and the dump fails only when it tries to write
// into a folder that doesn't exist. That gives status 1, where a script that can't be read as
// commands gives 2.
TEST_F(Storygame, FailingCommandExitsWithOne) {
  GameResult result = Play("frames 1\ndump " + (dir.Path() / "no" / "such" / "folder.json").string() + "\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("script.txt:2: dump: cannot write"), std::string::npos) << result.err;
}

// The same content is run twice, first with its own start scene and then with the one named by
// --scene. A dump before any frame reports frame 0 with the scene already loaded.
TEST_F(Storygame, ContentAndStartSceneFromTheOptions) {
  auto hall = Dumps(Play("dump -\n", {}, kTwoScenes));
  ASSERT_EQ(hall.size(), 1u);
  EXPECT_EQ(hall[0]["scenes"], Json::parse(R"(["Hall"])"));
  EXPECT_EQ(hall[0]["frame"], 0);
  auto cellar = Dumps(Play("dump -\n", {"--scene", "Cellar"}, kTwoScenes));
  ASSERT_EQ(cellar.size(), 1u);
  EXPECT_EQ(cellar[0]["scenes"], Json::parse(R"(["Cellar"])"));
}

TEST_F(Storygame, MissingGameSettingsAreLoggedAndStartIsUsed) {
  fs::path content = dir.Path() / "content";
  // The content folder holds this one scene and no game.json, so the scene's name has to match the
  // fallback, Start.
  WriteFile(content / "Scenes" / "Start.scene.json", R"({ "children": [] })");
  GameResult result = Play("dump -\n", {}, content);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("game.json: cannot read"), std::string::npos) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["scenes"], Json::parse(R"(["Start"])"));
}

// Calls RunGame directly because Play would add its own script, profile and content. The first
// three cases fail on the form of the arguments; the others are well formed but name a scene,
// folder or file that isn't there.
TEST_F(Storygame, CommandLineErrorsExitWithTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const std::string profile = (dir.Path() / "profile").string();
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--seed", "x"}, "--seed: \"x\" is not a whole number"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--profile", profile, "--scene", "Nowhere"}, "there is no scene \"Nowhere\""},
      {{"--profile", profile, "--content", "/nonexistent/content"},
       "the content folder /nonexistent/content does not exist"},
      {{"--profile", profile, "--script", "/nonexistent/script.txt"}, "Cannot read the script /nonexistent/script.txt"},
  };
  for (const Case& c : cases) {
    // Adds the expected message to any failure in this pass. The checks don't stop the loop, so
    // without it a report wouldn't tell which case failed.
    SCOPED_TRACE(c.message);
    GameResult result = RunGame(c.arguments, dir.Path());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

// The help text goes to standard output, not to the error stream. Only the options listed here are
// looked for, so a new option needs its own entry to be covered.
TEST_F(Storygame, HelpListsTheOptions) {
  GameResult result = RunGame({"--help"}, dir.Path());
  EXPECT_EQ(result.status, 0);
  for (const char* option : {"--headless", "--script", "--frames", "--profile", "--content", "--scene", "--clock"})
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

// The --frames limit is what ends this run, as there is no script to finish.
TEST_F(Storygame, WithoutHeadlessItOpensTheWindowBackend) {
  // The tests run with SDL's dummy video driver: a window that shows nothing.
  GameResult result = RunGame({"--frames", "3", "--profile", (dir.Path() / "profile").string()}, dir.Path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("Starting (sdl)"), std::string::npos) << result.err;
}

}  // namespace

namespace {
// An unnamed namespace opened again in the same source file is the same namespace, so the
// Storygame fixture and the using declarations above still apply.
const fs::path kTapThrough = fs::path(STORYGAME_TESTS_DIR) / "EndToEnd" / "Fixtures" / "TapThrough";

// tap-text matches part of a label: "Press" finds "Press me". The two expect-text lines are checks
// too, because a failed one makes the game exit with 1 and the status check below catches it.
TEST_F(Storygame, TapTextReachesTheButtonBehindTheLabel) {
  GameResult result =
      Play("frames 1\nexpect-text Press me\ndump -\ntap-text Press\nexpect-text Pressed\ndump -\n", {}, kTapThrough);
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 2u) << result.out;
  // Compares the whole list, so a second visible label before the tap would fail as well.
  EXPECT_EQ(dumps[0]["texts"], Json::parse(R"([{"path": "/Canvas/Press/Label", "text": "Press me"}])"));
  EXPECT_EQ(dumps[1]["texts"].size(), 2u);
}

// Status 2 marks a line refused while the script is read, such as a path without its leading slash
// or an unknown direction. Status 1 marks a valid command that the running scene can't carry out:
// the object is inactive or absent, or no label has the text.
TEST_F(Storygame, UiCommandsRefuseWhatTheyCannotDo) {
  struct Case {
    const char* script;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"tap /Canvas/Result\n", 1, "is not active"},
      {"tap /Canvas/Nowhere\n", 1, "no object /Canvas/Nowhere"},
      {"tap Canvas\n", 2, "exact object path"},
      {"expect-text Pressed\n", 1, "no visible label contains \"Pressed\""},
      {"swipe sideways\n", 2, "left, right, up or down"},
      {"key hyperspace\n", 2, "key name"},
  };
  for (const Case& c : cases) {
    GameResult result = Play(c.script, {}, kTapThrough);
    EXPECT_EQ(result.status, c.status) << c.script << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.script << result.err;
  }
}
}  // namespace
