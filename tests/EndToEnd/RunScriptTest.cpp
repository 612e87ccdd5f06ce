// scripts/run without a display, on the preset these tests were built
// with: a quiet build, and a headless demo that starts the story from its
// beginning every time, leaving the player's own profile alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::GameResult;

// The lines of `text` before the first one that starts with `prefix`.
std::vector<std::string> LinesBefore(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) break;
    lines.push_back(line);
  }
  return lines;
}

TEST(RunScript, TheHeadlessDemoStartsTheStoryAfreshEachTimeAfterAQuietBuild) {
  const fs::path binary(STORYGAME_BINARY);
  const fs::path source(STORYGAME_SOURCE_DIR);
  if (binary.parent_path().parent_path() != source / "build" || !fs::exists(source / "scripts/run"))
    GTEST_SKIP() << "the game was not built in a preset folder of the source tree";
  const std::string preset = binary.parent_path().filename().string();

  EndToEnd::TempDir dir;
  const fs::path data = dir.Path() / "data";
  // Through env: no display (so the demo plays headless), the player's data
  // folder in the test's folder, and the tree's own preset.
  const std::vector<std::string> arguments{"-u",
                                           "DISPLAY",
                                           "-u",
                                           "WAYLAND_DISPLAY",
                                           "XDG_DATA_HOME=" + data.string(),
                                           "PRESET=" + preset,
                                           "JOBS=2",
                                           (source / "scripts/run").string(),
                                           "--seed",
                                           "1",
                                           "--system-language",
                                           "English",
                                           "--frames",
                                           "900"};
  for (int run = 0; run < 2; ++run) {
    GameResult result = EndToEnd::RunProgram("/usr/bin/env", arguments, dir.Path());
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    // Before the story: the setup's and this script's own lines, and the
    // transcript's first music and picture.
    for (const std::string& line : LinesBefore(result.out, "chapter: "))
      EXPECT_TRUE(line.rfind("setup: ", 0) == 0 || line.rfind("run: ", 0) == 0 || line.rfind("music: ", 0) == 0 ||
                  line.rfind("background: ", 0) == 0)
          << "no build output on screen: " << line;
    EXPECT_NE(result.out.find("chapter: Chapter0\n"), std::string::npos) << "run " << run << ":\n" << result.out;
    EXPECT_NE(result.out.find("October. The road winds"), std::string::npos) << "run " << run << ":\n" << result.out;
  }
  EXPECT_FALSE(fs::exists(data / "storygame")) << "the demo keeps its profile to itself";
}

}  // namespace
