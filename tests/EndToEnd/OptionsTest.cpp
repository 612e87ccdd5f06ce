/*
 * Checks how the command lines of the game and of its tool are read, calling both parsers inside
 * the test process without starting either program. Options::Parse answers with a bool, the filled
 * fields and an error text; StoryTool::Main answers with an exit status and two output streams.
 * One table sends the same kinds of mistake through both and compares the wording after the
 * command's name. Each case builds its own options, error text or streams, so nothing carries over
 * to the next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "App/Common/Options.h"
#include "App/Tool/StoryTool.h"

namespace {

using App::Options;

// Values come both as the next argument and after an equals sign, and the repeated --probe-url is
// collected in order instead of replacing the first.
TEST(Options, ReadsEveryValue) {
  std::vector<std::string> arguments{"--headless",
                                     "--seed",
                                     "42",
                                     "--size",
                                     "1080x1920",
                                     "--clock",
                                     "2026-12-22 10:00",
                                     "--scene=Start",
                                     "--frames",
                                     "0",
                                     "--system-language",
                                     "Russian",
                                     "--cloud-folder",
                                     "/tmp/cloud",
                                     "--profile",
                                     "p",
                                     "--content",
                                     "c",
                                     "--probe-url",
                                     "http://127.0.0.1:8080/a",
                                     "--probe-url=https://b.example/"};
  Options options;
  std::string error;
  ASSERT_TRUE(options.Parse(arguments, error)) << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.size.width, 1080);
  EXPECT_EQ(options.size.height, 1920);
  // The clock is an optional that Parse has filled by now; a time given without seconds, 10:00,
  // reads back as 10:00:00.
  EXPECT_EQ(Platform::Clock::FormatIso(*options.clock), "2026-12-22T10:00:00");
  EXPECT_EQ(options.scene, "Start");
  EXPECT_EQ(options.frames, 0);
  EXPECT_EQ(options.systemLanguage, "Russian");
  EXPECT_EQ(options.cloudFolder, std::filesystem::path("/tmp/cloud"));
  EXPECT_EQ(options.profile, "p");
  EXPECT_EQ(options.content, "c");
  EXPECT_EQ(options.probeUrls, (std::vector<std::string>{"http://127.0.0.1:8080/a", "https://b.example/"}));
}

TEST(Options, RefusesUnknownOptionsAndBadValues) {
  // Several cases sit on an edge: 0x100 has a width of zero, 720x lacks its height, --profile=
  // counts as no value, and a third --probe-url is refused though the first two are valid.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"extra"}, "unexpected argument \"extra\""},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--script"}, "--script needs a value"},
      {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number"},
      {{"--size", "720"}, "--size: \"720\" is not WIDTHxHEIGHT"},
      {{"--size", "0x100"}, "--size: \"0x100\" is not WIDTHxHEIGHT"},
      {{"--size", "720x"}, "--size: \"720x\" is not WIDTHxHEIGHT"},
      {{"--clock", "noon"}, "--clock: \"noon\" is not a local date and time"},
      {{"--frames", "1.5"}, "--frames: \"1.5\" is not a frame count"},
      {{"--scene", "../Secrets"}, "--scene: \"../Secrets\" is not a scene name"},
      {{"--profile="}, "--profile needs a value"},
      {{"--script", "s.txt", "--frames", "3"}, "--frames is for runs without a script"},
      {{"--probe-url", "file:///etc/passwd"}, "--probe-url: \"file:///etc/passwd\" is not an http:// or https:// URL"},
      {{"--probe-url", "http://a/", "--probe-url", "http://b/", "--probe-url", "http://c/"},
       "--probe-url: \"http://c/\" is not an http:// or https:// URL (at most two)"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(message);
    Options options;
    std::string error;
    EXPECT_FALSE(options.Parse(arguments, error));
    // A substring is enough here: for --seed the full message goes on with ", 0 or more".
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// storygame and each storytool command tell the same mistake in the same
// words, after the name of the command that has it.
TEST(CommandLines, EveryCommandTellsAMistakeInTheSameWords) {
  // The start of the expected line, not the arguments, chooses the parser: {"--bogus"} goes to
  // Options, while the empty list at the end goes to storytool.
  struct Case {
    std::vector<std::string> arguments;  // storytool's; empty command: storygame
    const char* line;
  };
  const Case cases[] = {
      {{"--bogus"}, "storygame: unknown option \"--bogus\""},
      {{"generate", "--bogus=1"}, "storytool generate: unknown option \"--bogus\""},
      {{"save", "export", "--bogus"}, "storytool save export: unknown option \"--bogus\""},
      {{"stray"}, "storygame: unexpected argument \"stray\""},
      {{"lint", "--content", "c", "stray"}, "storytool lint: unexpected argument \"stray\""},
      {{"--headless=no"}, "storygame: --headless takes no value"},
      {{"generate", "--verbose=no"}, "storytool generate: --verbose takes no value"},
      {{"--content"}, "storygame: --content needs a value"},
      {{"lint", "--content="}, "storytool lint: --content needs a value"},
      {{"--seed", "x"}, "storygame: --seed: \"x\" is not a whole number, 0 or more"},
      {{"generate", "--content", "c", "--character", "CHLOE", "--language", "ru", "--out", "o", "--chapter", "x"},
       "storytool generate: --chapter: \"x\" is not ID=STARTKEY:ENDKEY"},
      {{"lint"}, "storytool lint: --content DIR is required"},
      {{"frobnicate"}, "storytool: unknown command \"frobnicate\""},
      {{}, "storytool: say generate, lint, graph, coverage or save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line;
    if (std::string(c.line).rfind("storygame", 0) == 0) {
      App::Options options;
      std::string error;
      EXPECT_FALSE(options.Parse(c.arguments, error));
      // Parse gives the bare message, so the program's name is put in front here; storytool's
      // output already carries it.
      line = "storygame: " + error;
    } else {
      std::ostringstream out, err;
      // A mistake in the command line means status 2 and nothing in the regular output.
      EXPECT_EQ(App::StoryTool::Main(c.arguments, out, err), 2);
      EXPECT_EQ(out.str(), "");
      // Only the first line is compared, so text after it is free to change; without a line break
      // npos takes the whole text.
      line = err.str().substr(0, err.str().find('\n'));
    }
    EXPECT_EQ(line, c.line);
  }
}

TEST(CommandLines, EveryCommandHasItsHelp) {
  for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"},
                                                {"-h"},
                                                {"generate", "--help"},
                                                {"lint", "-h"},
                                                {"save", "--help"},
                                                {"save", "show", "--help"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(App::StoryTool::Main(asked, out, err), 0);
    std::string usage = "Usage: storytool";
    // Stops before the last argument, which is the help flag: save show --help must give "Usage:
    // storytool save show".
    for (size_t i = 0; i + 1 < asked.size(); ++i) usage += " " + asked[i];
    EXPECT_NE(out.str().find(usage), std::string::npos) << out.str();
  }
  App::Options options;
  std::string error;
  // For storygame, -h is a successful parse that sets a flag; the usage text comes from a separate
  // static call.
  ASSERT_TRUE(options.Parse(std::vector<std::string>{"-h"}, error));
  EXPECT_TRUE(options.help);
  EXPECT_NE(App::Options::Usage().find("Usage: storygame [OPTIONS]"), std::string::npos);
}

}  // namespace
