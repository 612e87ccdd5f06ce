// Hidden-object scenes through the built game on the real content: CHLOE's
// story loads the library scene, the script finds half the items by their
// names, the phone pauses and kills the game, the player comes back through
// the menu and finds the rest, and the story goes on with the line after
// the scene-loading step; autoplay plays both scenes of the story through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

using Platform::Json;
namespace fs = std::filesystem;

std::vector<std::string> Names(const Json& list) {
  std::vector<std::string> names;
  for (const Json& n : list) names.push_back(n.get<std::string>());
  return names;
}

std::vector<std::string> LineNames(const Json& hidden) {
  std::vector<std::string> names;
  for (const Json& line : hidden["lines"]) names.push_back(line["nameID"].get<std::string>());
  return names;
}

// Each find: the tap, then the longest flight (one frame, the pulses, the
// curve and the fade: about 2 s) and the next name typed in.
std::string Find(const std::vector<std::string>& items) {
  std::string script;
  for (const std::string& item : items) script += "tap-item " + item + "\nwait 2.3\n";
  return script;
}

TEST(HiddenObjects, TheStoryEntersTheLibraryHalfIsFoundARestartKeepsItAndTheStoryGoesOnAfterTheLoader) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  EndToEnd::TempDir dir;
  const int loader = EndToEnd::StoryStep(1, "SceneLoader_HOLibrary");
  ASSERT_GE(loader, 0) << "chapter 1 has no step loading HOLibrary";
  Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
  record["actionDataList"] = Json::array({1, loader});
  record["language"] = "en";
  record["currentScene"] = "Life";
  EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
  EndToEnd::GameResult imported = EndToEnd::RunTool(
      {"save", "import", (dir.Path() / "record.json").string(), "--profile", (dir.Path() / "profile").string()},
      dir.Path());
  ASSERT_EQ(imported.status, 0) << imported.err;

  const std::string toTheStory = "frames 2\ntap /Splash/Background\nwait 1\ntap /Menu/Cards/CHLOE/Play\nwait 3\n";
  // Listed from the last item backwards; each find on the first line hands
  // it the next item from the stack.
  const std::string script =
      toTheStory +
      "dump -\n"            // 0: the scene
      "wait 2.5\ndump -\n"  // 1: four lines
      + Find({"HO_LANTERN", "HO_TEACUP", "HO_QUILL", "HO_INKWELL", "Glasses", "HO_BOOK"}) +
      "tap-item HO_KEY\nframes 20\ndump -\n"  // 2: the key in flight
      "wait 1\ndump -\n"                      // 3: half found
      "pause\nrestart\n" +
      toTheStory + "wait 2.5\ndump -\n"  // 4: back in the scene
      + Find({"HO_WATCH", "HO_ENVELOPE", "HO_MAGNIFIER", "HO_SCROLL", "HO_COMPASS", "HO_HOURGLASS", "HO_CANDLE"}) +
      "wait 4\ndump -\n"     // 5: closed, back in the story
      "wait 1.5\ndump -\n";  // 6: the next line
  EndToEnd::WriteFile(dir.Path() / "script.txt", script);
  EndToEnd::GameResult result =
      EndToEnd::RunGame({"--headless", "--seed", "1", "--system-language", "English", "--script",
                         (dir.Path() / "script.txt").string(), "--profile", (dir.Path() / "profile").string()},
                        dir.Path());
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 7u) << result.out;

  EXPECT_EQ(dumps[0]["activeScene"], "HOLibrary");
  EXPECT_EQ(dumps[0]["sceneLoader"]["currentScene"], "HOLibrary");
  EXPECT_EQ(dumps[0]["stored"]["actionDataList"], Json::array({1, loader + 1}))
      << "the switch saved the step after the loader";

  const Json& start = dumps[1]["hiddenObjects"];
  EXPECT_EQ(LineNames(start), (std::vector<std::string>{"HO_LANTERN", "HO_WATCH", "HO_HOURGLASS", "HO_CANDLE"}));
  EXPECT_EQ(start["lines"][0]["name"], "Paper lantern");
  EXPECT_EQ(start["left"].size(), 14u);

  EXPECT_EQ(Names(dumps[2]["hiddenObjects"]["flying"]), (std::vector<std::string>{"HO_KEY"}));
  const Json& half = dumps[3]["hiddenObjects"];
  EXPECT_EQ(half["found"].size(), 7u) << half.dump();
  EXPECT_EQ(LineNames(half), (std::vector<std::string>{"HO_ENVELOPE", "HO_WATCH", "HO_HOURGLASS", "HO_CANDLE"}));

  // After the kill: the record held what was left, and the scene lists it
  // as at a fresh start, from the last remaining item backwards.
  EXPECT_EQ(dumps[4]["activeScene"], "HOLibrary");
  const Json& back = dumps[4]["hiddenObjects"];
  EXPECT_EQ(Names(back["found"]), Names(half["found"]));
  EXPECT_EQ(LineNames(back), (std::vector<std::string>{"HO_WATCH", "HO_HOURGLASS", "HO_CANDLE", "HO_ENVELOPE"}));

  EXPECT_EQ(dumps[5]["activeScene"], "Life");
  EXPECT_TRUE(dumps[5]["hiddenObjects"].is_null());
  EXPECT_EQ(dumps[5]["stored"]["hoNameObjecs"], Json::array()) << "a finished scene leaves nothing to resume";
  EXPECT_EQ(dumps[5]["sceneLoader"]["currentScene"], "Life");
  EXPECT_EQ(dumps[6]["dialog"]["text"],
            "They find the yearbook quickly. The page with Mum's classmates is there. The next one has been torn out.")
      << dumps[6]["dialog"].dump();
#endif
}

TEST(HiddenObjects, AutoplayFindsEveryItemOfBothScenesAndPlaysOnPastThem) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  EndToEnd::TempDir dir;
  const int loader = EndToEnd::StoryStep(1, "SceneLoader_HOLibrary");
  ASSERT_GE(loader, 0);
  Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
  record["actionDataList"] = Json::array({1, loader});
  record["language"] = "en";
  EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
  ASSERT_EQ(EndToEnd::RunTool({"save", "import", (dir.Path() / "record.json").string(), "--profile",
                               (dir.Path() / "profile").string()},
                              dir.Path())
                .status,
            0);
  EndToEnd::GameResult result = EndToEnd::RunGame({"--headless", "--autoplay", "--skip", "--seed", "1", "--frames",
                                                   "200000", "--profile", (dir.Path() / "profile").string()},
                                                  dir.Path());
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  int found = 0;
  for (size_t at = result.out.find("found: "); at != std::string::npos; at = result.out.find("found: ", at + 1))
    ++found;
  EXPECT_EQ(found, 14 + 12 + 12) << "the library's, the secret room's and the hut's items\n" << result.out;
  const size_t library = result.out.find("They find the yearbook quickly.");
  const size_t room = result.out.find("Chloe turns the pages.");
  EXPECT_NE(library, std::string::npos) << result.out;
  EXPECT_NE(room, std::string::npos) << result.out;
  EXPECT_NE(result.out.find("found: HO_SHELL", library), std::string::npos) << "the second scene comes after the first";
  EXPECT_EQ(result.out.substr(result.out.rfind('\n', result.out.size() - 2) + 1), "end: coming soon\n") << result.out;
#endif
}

}  // namespace
