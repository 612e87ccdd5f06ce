// The real story driven by taps, as a player would: lines advance on a tap,
// a choice is taken, a restart after it resumes past it without asking
// again, and stepping back shows the earlier line again.
#include <gtest/gtest.h>

#include <sstream>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::GameResult;
using Platform::Json;

std::string Taps(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "key space\nwait 1\n";
  return script;
}

TEST(StoryTaps, LinesAdvanceAChoiceHoldsAcrossARestartAndSteppingBackShowsTheEarlierLine) {
  EndToEnd::TempDir dir;
  // Eleven lines lead to the first choice; its second option has two lines
  // of its own, and the narration after it stores the game.
  const std::string script = "wait 3\ndump -\n" + Taps(11) + "dump -\ntap-text Is it the job?\nwait 1\ndump -\n" +
                             Taps(5) + "dump -\nrestart\nwait 3\ndump -\nkey backspace\nwait 1.5\ndump -\n";
  EndToEnd::WriteFile(dir.Path() / "script.txt", script);
  GameResult result = EndToEnd::RunGame({"--headless", "--scene", "Life", "--seed", "1", "--script",
                                         (dir.Path() / "script.txt").string(), "--profile",
                                         (dir.Path() / "profile").string(), "--system-language", "English"},
                                        dir.Path());
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<Json> dumps;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) dumps.push_back(Json::parse(line));
  ASSERT_EQ(dumps.size(), 6u) << result.out;

  EXPECT_EQ(dumps[0]["dialog"]["window"], "narrative");
  EXPECT_EQ(dumps[0]["dialog"]["speaker"], nullptr);
  EXPECT_EQ(dumps[1]["dialog"]["speaker"], "CHLOE");
  ASSERT_EQ(dumps[1]["choices"].size(), 2u);
  EXPECT_EQ(dumps[1]["choices"][1]["text"], "Is it the job?");
  EXPECT_EQ(dumps[1]["dialog"]["text"].get<std::string>().find("Хлои"), std::string::npos) << "no prefix on screen";

  // The second option's own line.
  EXPECT_EQ(dumps[2]["choices"], Json::array());
  EXPECT_EQ(dumps[2]["story"]["path"], Json::parse("[0, 14, 1, 0]"));
  EXPECT_EQ(dumps[2]["dialog"]["speaker"], "DAD");

  // The narration after the choice stored the game; a kill and a new start
  // resume there, and the choice is not asked again.
  const Json& beforeKill = dumps[3];
  EXPECT_EQ(beforeKill["dialog"]["window"], "narrative");
  EXPECT_EQ(beforeKill["stored"]["actionDataList"], beforeKill["story"]["path"]);
  const Json& afterRestart = dumps[4];
  EXPECT_EQ(afterRestart["frame"], 180);
  EXPECT_EQ(afterRestart["story"]["path"], beforeKill["story"]["path"]);
  EXPECT_EQ(afterRestart["dialog"]["text"], beforeKill["dialog"]["text"]);
  EXPECT_EQ(afterRestart["choices"], Json::array());

  // Stepping back runs the line before it again.
  const Json& back = dumps[5];
  EXPECT_EQ(back["dialog"]["speaker"], "DAD");
  EXPECT_EQ(back["dialog"]["text"], "I suppose my plasterwork precedes me.");
}

}  // namespace
