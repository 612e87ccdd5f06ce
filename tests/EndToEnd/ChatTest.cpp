// CHLOE's first conversation played by taps in the real game: the typing
// pauses, a restart in the middle of a group and one after the answer, and
// the player closing the messenger to go on with the story.
#include <gtest/gtest.h>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using Platform::Json;

size_t Count(const Json& messages, const std::string& writer) {
  size_t n = 0;
  for (const Json& m : messages) n += m["writer"] == writer ? 1 : 0;
  return n;
}

// A message's text with the messenger's line breaks as blanks.
std::string Plain(const Json& message) {
  std::string text = message["text"].get<std::string>();
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

bool HasFlagContaining(const Json& record, const std::string& part) {
  for (const Json& flag : record["triggerDataList"])
    if (flag["triggerID"].get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

TEST(Chat, ConversationByTapsWithItsTypingPausesSurvivesRestartsInAGroupAndAfterTheAnswer) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  EndToEnd::TempDir dir;
  const int chatStep = EndToEnd::StoryStep(0, "Chat");
  ASSERT_GE(chatStep, 0);
  Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
  record["actionDataList"] = Json::array({0, chatStep});
  record["language"] = "en";
  EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
  // Kerry's first group: line 0 once the messenger is open (0.5 s), line 1
  // (65 characters) 6.5 s later, the last 5.1 s of them typing.
  const std::string script =
      "wait 0.7\ndump -\n"                                           // 0: line 0
      "wait 1.5\ndump -\n"                                           // 1: typing
      "wait 4.7\ndump -\n"                                           // 2: 6.9 s, still typing
      "wait 0.3\ndump -\n"                                           // 3: 7.2 s, line 1
      "pause\nrestart\n"                                             // the phone stores the game and kills it mid-group
      "wait 1\ndump -\n"                                             // 4: the group, once
      "wait 1\ndump -\n"                                             // 5: the answers
      "tap /UI/Chat/Panel/Bottom/Buttons/Answer1\nwait 1\ndump -\n"  // 6
      "pause\nrestart\n"                                             // killed again, inside the answer's lines
      "wait 1\ndump -\n"                                             // 7
      "wait 30\ndump -\n"                                            // 8: the story hands over the close button
      "tap /UI/Chat/Panel/Top/Close\nwait 4\ndump -\n";              // 9: the night falls, the story goes on
  EndToEnd::WriteFile(dir.Path() / "script.txt", script);
  EndToEnd::GameResult imported = EndToEnd::RunTool(
      {"save", "import", (dir.Path() / "record.json").string(), "--profile", (dir.Path() / "profile").string()},
      dir.Path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  EndToEnd::GameResult result =
      EndToEnd::RunGame({"--headless", "--scene", "Life", "--seed", "1", "--script",
                         (dir.Path() / "script.txt").string(), "--profile", (dir.Path() / "profile").string()},
                        dir.Path());
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 10u) << result.out;
  auto chat = [&](size_t i) { return dumps[i]["chat"]; };

  EXPECT_EQ(chat(0)["state"], "open");
  EXPECT_EQ(chat(0)["chatID"], "KERRY");
  ASSERT_EQ(chat(0)["messages"].size(), 1u);
  EXPECT_EQ(chat(0)["messages"][0]["writer"], "KERRY");
  EXPECT_TRUE(chat(0)["printing"]);
  EXPECT_FALSE(chat(0)["typing"]) << "the first 1.4 s";
  EXPECT_TRUE(chat(1)["typing"]);
  EXPECT_EQ(chat(2)["messages"].size(), 1u);
  EXPECT_TRUE(chat(2)["typing"]);
  EXPECT_EQ(chat(3)["messages"].size(), 2u);
  EXPECT_FALSE(chat(3)["typing"]);
  EXPECT_TRUE(HasFlagContaining(dumps[3]["save"], "Message_C0M001")) << "marked while it prints";

  // After the restart the whole group shows once, and nothing was posted again.
  EXPECT_EQ(dumps[4]["frame"], 60);
  ASSERT_EQ(chat(4)["messages"].size(), 3u) << chat(4).dump();
  EXPECT_FALSE(chat(4)["printing"]);
  EXPECT_FALSE(HasFlagContaining(dumps[4]["save"], "Message_C0M001")) << "the marker is gone";
  EXPECT_EQ(dumps[4]["save"]["chatDataList"].size(), 1u);
  ASSERT_EQ(chat(5)["answers"].size(), 2u);
  EXPECT_EQ(chat(5)["answers"][0]["text"], "I'm awake. Is something wrong?");

  EXPECT_TRUE(chat(6)["answers"].empty());
  EXPECT_EQ(chat(6)["messages"][3]["writer"], "CHLOE");
  EXPECT_EQ(Plain(chat(6)["messages"][3]), "I'm awake. Is something wrong?");
  EXPECT_EQ(Plain(chat(6)["messages"][4]), "Nothing! Well, almost nothing.") << "the reply of the answer picked";

  // Killed after the answer: no buttons, no second answer line.
  EXPECT_TRUE(chat(7)["answers"].empty());
  EXPECT_EQ(Count(chat(7)["messages"], "CHLOE"), 1u);
  EXPECT_EQ(Count(chat(8)["messages"], "CHLOE"), 2u) << "the answer and \"Looking now.\"";
  EXPECT_EQ(Plain(chat(8)["messages"].back()), "Looking now.");
  EXPECT_EQ(chat(8)["closeButton"], "/UI/Chat/Panel/Top/Close");
  bool answerFlag = false;
  for (const Json& flag : dumps[8]["save"]["triggerDataList"])
    if (flag["triggerID"] == "TC0M004A") {
      answerFlag = true;
      EXPECT_EQ(flag["value"], "0");
    }
  EXPECT_TRUE(answerFlag) << "the answer is written as a flag";

  EXPECT_EQ(chat(9)["state"], "closed");
  EXPECT_EQ(dumps[9]["dialog"]["window"], "narrative");
  EXPECT_NE(dumps[9]["dialog"]["text"].get<std::string>().find("Past midnight"), std::string::npos)
      << dumps[9]["dialog"].dump();
#endif
}

}  // namespace
