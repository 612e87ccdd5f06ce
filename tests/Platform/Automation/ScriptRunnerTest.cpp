/*
 * Checks a script's way from text to finished run: Load parses a string, with a name that prefixes
 * the errors it logs, and Run then carries the commands out on a TestHost and returns an exit
 * status. What "dump -" writes goes to a string stream and is read back as JSON; other effects are
 * seen in the host's counters, its engine and a LogCapture set up before the call whose messages
 * matter. Custom commands are registered on the class, not on one runner, and before the Load that
 * names them, since Load rejects unknown commands.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "AutomationTestHost.h"
#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Time/Time.h"

namespace {

using AutomationTest::TestHost;
using Platform::Json;
using Platform::LogCapture;
using Platform::ScriptRunner;

// Relies on each dump being one complete JSON document on a line of its own. A line that does not
// parse makes Json::parse throw, which fails the calling test; empty text gives an empty list.
std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> documents;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) documents.push_back(Json::parse(line));
  return documents;
}

// One script line with the outcome expected from Load. The error text leaves out the "t.txt:1: "
// in front, which the test adds, and may be just the start of the message because it is matched as
// a substring.
struct ParseCase {
  const char* line;
  const char* error;  // null: the line is good
};

// Load alone decides these cases: no host exists here, so a bad argument has to be caught while
// parsing and not when the command would run.
TEST(ScriptRunner, ParsesEachLineOrSaysWhyNot) {
  const ParseCase cases[] = {
      {"frames 10", nullptr},
      {"frames 0", nullptr},
      {"  frames \t 3  ", nullptr},
      {"frames 1\r", nullptr},
      {"wait 0.5", nullptr},
      {"wait 2", nullptr},
      {"wait-real 0.5", nullptr},
      {"clock +30", nullptr},
      {"clock +0.5", nullptr},
      {"clock 2026-12-22T10:00:00", nullptr},
      {"clock 2026-12-22 10:00", nullptr},
      {"clock 2026-12-22", nullptr},
      {"dump -", nullptr},
      {"dump out dir/snap.json", nullptr},
      {"pause", nullptr},
      {"resume", nullptr},
      {"restart", nullptr},
      {"quit", nullptr},
      {"# a comment", nullptr},
      {"   # indented comment", nullptr},
      {"", nullptr},
      {"fly", "unknown command \"fly\""},
      {"Frames 1", "unknown command \"Frames\""},
      {"frames", "frames: needs a frame count"},
      {"frames -1", "frames: needs a frame count"},
      {"frames 1.5", "frames: needs a frame count"},
      {"frames ten", "frames: needs a frame count"},
      {"frames 10 20", "frames: needs a frame count (a whole number, 0 or more), got \"10 20\""},
      {"frames 99999999999999999999", "frames: needs a frame count"},
      {"wait -1", "wait: needs seconds"},
      {"wait nan", "wait: needs seconds"},
      {"wait inf", "wait: needs seconds"},
      {"wait 1s", "wait: needs seconds"},
      {"wait-real", "wait-real: needs seconds of real time"},
      {"wait-real -2", "wait-real: needs seconds of real time"},
      {"clock +", "clock: \"+\" needs minutes"},
      {"clock +-5", "clock: \"+\" needs minutes"},
      {"clock -5", "clock: needs +MINUTES or a local date"},
      {"clock tomorrow", "clock: needs +MINUTES or a local date"},
      {"clock 2026-13-01", "clock: needs +MINUTES or a local date"},
      {"clock 2026-12-22T10", "clock: needs +MINUTES or a local date"},
      {"clock 2026-12-22T10:00:00Z", "clock: needs +MINUTES or a local date"},
      {"clock -2026-12-22", "clock: needs +MINUTES or a local date"},
      {"dump", "dump: needs a file name"},
      {"quit now", "quit: quit takes no argument"},
      {"pause 1", "pause: pause takes no argument"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh capture for each case keeps an earlier case's error from satisfying this one's
    // check.
    LogCapture log;
    ScriptRunner runner;
    bool ok = runner.Load(c.line, "t.txt");
    if (!c.error) {
      EXPECT_TRUE(ok) << log.Dump();
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains(std::string("t.txt:1: ") + c.error, Platform::LogLevel::Error)) << log.Dump();
  }
}

TEST(ScriptRunner, ReportsEveryBadLineByNumberAndRunsNothing) {
  LogCapture log;
  ScriptRunner runner;
  EXPECT_FALSE(runner.Load("frames 1\n\n# note\nfly\nwait x\nframes 2\n", "s.txt"));
  EXPECT_TRUE(log.Contains("s.txt:4: unknown command \"fly\""));
  EXPECT_TRUE(log.Contains("s.txt:5: wait:"));
  EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2);
  EXPECT_EQ(runner.CommandCount(), 0u);
}

TEST(ScriptRunner, FramesWaitAndDumpDriveTheRun) {
  TestHost host;
  ScriptRunner runner;
  // At 60 frames a second the frame counts add up: 10 from the first command, 60 more for one
  // second makes 70, and 0.01 s is less than one frame of about 0.0167 s but still adds one,
  // giving 71.
  ASSERT_TRUE(runner.Load("frames 10\ndump -\nwait 1\ndump -\nwait 0.01\ndump -\n", "s.txt"));
  std::ostringstream out;
  EXPECT_EQ(runner.Run(host, out), ScriptRunner::kExitOk);
  auto dumps = JsonLines(out.str());
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["frame"], 10);
  EXPECT_EQ(dumps[1]["frame"], 70);
  EXPECT_NEAR(dumps[1]["time"].get<double>(), 70.0 / 60, 1e-5);
  // A wait shorter than a frame still runs one.
  EXPECT_EQ(dumps[2]["frame"], 71);
  // The scene "Test" is the one TestHost creates each time it starts an engine.
  EXPECT_EQ(dumps[2]["scenes"], Json::parse(R"(["Test"])"));
  EXPECT_EQ(host.quits, 1);  // the end of the script is a normal quit
}

TEST(ScriptRunner, WaitRealPacesFramesByTheRealClock) {
  TestHost host;
  ScriptRunner runner;
  ASSERT_TRUE(runner.Load("wait-real 0.25\ndump -\n", "s.txt"));
  std::ostringstream out;
  // Taken before Run, so the measured span covers the whole wait and cannot come out shorter than
  // it.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(runner.Run(host, out), ScriptRunner::kExitOk);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
  // Paced, not run flat out: about 15 frames, fewer on a slow machine.
  const int frames = JsonLines(out.str()).at(0)["frame"].get<int>();
  EXPECT_GE(frames, 1);
  // 0.25 s at 60 frames a second is 15 frames; one more is allowed for the frame that crosses the
  // end of the wait.
  EXPECT_LE(frames, 16);
}

// The host replaces both engine and driver while the script is still under way, so the runner must
// keep its place in the script and ask the host for the driver again; a reference taken before the
// restart would dangle. The count starts over with the new engine, hence frame 2 and not 7.
TEST(ScriptRunner, RestartStartsAFreshRunAndGoesOn) {
  TestHost host;
  ScriptRunner runner;
  ASSERT_TRUE(runner.Load("frames 5\nrestart\nframes 2\ndump -\n", "s.txt"));
  std::ostringstream out;
  EXPECT_EQ(runner.Run(host, out), ScriptRunner::kExitOk);
  EXPECT_EQ(host.restarts, 1);
  auto dumps = JsonLines(out.str());
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["frame"], 2);
}

TEST(ScriptRunner, QuitEndsTheScript) {
  TestHost host;
  ScriptRunner runner;
  ASSERT_TRUE(runner.Load("frames 1\nquit\ndump -\n", "s.txt"));
  std::ostringstream out;
  EXPECT_EQ(runner.Run(host, out), ScriptRunner::kExitOk);
  EXPECT_EQ(out.str(), "");
  // The quit command and the end of the run together reach the host once, not twice.
  EXPECT_EQ(host.quits, 1);
  EXPECT_TRUE(host.engine->HasQuit());
}

TEST(ScriptRunner, GameThatQuitsByItselfEndsTheScript) {
  ScriptRunner::RegisterCommand("test-game-quits",
                                ScriptRunner::NoArgument("test-game-quits", [](Platform::ScriptContext& ctx) {
                                  ctx.engine().Quit();
                                  return Platform::CommandResult::Ok();
                                }));
  TestHost host;
  ScriptRunner runner;
  ASSERT_TRUE(runner.Load("frames 3\ntest-game-quits\nframes 5\ndump -\n", "s.txt"));
  std::ostringstream out;
  LogCapture log;
  EXPECT_EQ(runner.Run(host, out), ScriptRunner::kExitOk);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(host.engine->TimeData().frameCount, 3);
  EXPECT_TRUE(log.Contains("s.txt:3: the game has quit"));
}

TEST(ScriptRunner, FailingCommandExitsWithItsLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\ndump /nonexistent-folder/deeper/snap.json\nframes 1\n",
       "s.txt:2: dump: cannot write /nonexistent-folder/deeper/snap.json"},
      {"test-time-stops\nwait 1\n", "s.txt:2: wait: game time stood still for 600 frames"},
  };
  ScriptRunner::RegisterCommand("test-time-stops",
                                ScriptRunner::NoArgument("test-time-stops", [](Platform::ScriptContext&) {
                                  // With a time scale of 0 frames go on but game time does not, so
                                  // a wait in game seconds would never be over; the runner gives
                                  // up after 600 such frames.
                                  Platform::Time::SetTimeScale(0);
                                  return Platform::CommandResult::Ok();
                                }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TestHost host;
    ScriptRunner runner;
    ASSERT_TRUE(runner.Load(c.script, "s.txt"));
    std::ostringstream out;
    LogCapture log;
    EXPECT_EQ(runner.Run(host, out), ScriptRunner::kExitFailed);
    EXPECT_TRUE(log.Contains(c.message, Platform::LogLevel::Error)) << log.Dump();
    EXPECT_EQ(host.quits, 1);
  }
}

TEST(ScriptRunner, ClockPauseAndResumeReachTheEngine) {
  TestHost host;
  ScriptRunner runner;
  // The first command sets an absolute local time and the second moves it on by 90 minutes, so
  // 10:00 becomes 11:30.
  ASSERT_TRUE(runner.Load("clock 2026-12-22T10:00\nclock +90\npause\n", "s.txt"));
  std::ostringstream out;
  runner.Run(host, out);
  EXPECT_EQ(Platform::Clock::FormatIso(host.engine->WallClock().Now()), "2026-12-22T11:30:00");
  EXPECT_TRUE(host.engine->IsApplicationPaused());

  // A second host brings its own engine, so the pause left on the first one has no part in this
  // result.
  TestHost second;
  ASSERT_TRUE(runner.Load("pause\nresume\n", "s.txt"));
  runner.Run(second, out);
  EXPECT_FALSE(second.engine->IsApplicationPaused());
}

TEST(ScriptRunner, RegisteredCommandGetsTheRestOfItsLine) {
  std::string said;
  // This outer function runs during Load and checks the argument; the function it hands to Runs is
  // called later, during Run. The argument is only a view, so the words are copied into the inner
  // function to outlast the parsing.
  ScriptRunner::RegisterCommand("test-say", [&said](std::string_view argument) {
    if (argument.empty()) return ScriptRunner::Error("needs words");
    return ScriptRunner::Runs([&said, text = std::string(argument)](Platform::ScriptContext&) {
      said = text;
      return Platform::CommandResult::Ok();
    });
  });
  EXPECT_TRUE(ScriptRunner::HasCommand("test-say"));
  TestHost host;
  ScriptRunner runner;
  // Blanks around the argument are trimmed, while the comma and the spaces between the words reach
  // the command unchanged.
  ASSERT_TRUE(runner.Load("test-say   Hello, brave world  \n", "s.txt"));
  std::ostringstream out;
  EXPECT_EQ(runner.Run(host, out), ScriptRunner::kExitOk);
  EXPECT_EQ(said, "Hello, brave world");

  LogCapture log;
  // The parser's own error already makes Load fail. The runner puts file, line and command name in
  // front, so a command's message need not repeat them.
  EXPECT_FALSE(runner.Load("test-say", "s.txt"));
  EXPECT_TRUE(log.Contains("s.txt:1: test-say: needs words"));
}

}  // namespace
