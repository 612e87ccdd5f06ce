// The main menu in the real game: from the splash through the character
// window and the chapter list into the story, with pictures of each; and two
// players' profiles sharing one cloud folder, the second adopting the first
// one's progress at start and going on from its step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EndToEnd/EndToEndSupport.h"

namespace fs = std::filesystem;
using EndToEnd::GameResult;
using EndToEnd::TempDir;
using Platform::Json;

namespace {

const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";

// Each test gets a temporary folder of its own, and a profile is just a named subfolder of it. Two
// Play calls with different names are therefore two players side by side, while the same name
// twice would go on with the same profile.
struct MenuEndToEnd : ::testing::Test {
  // Runs the game once, headless, and returns its status and output. The script file carries the
  // profile name, so a second player's run leaves the first one's script in place. System language
  // and seed are fixed because the tests compare English labels and need the same run each time.
  GameResult Play(const std::string& script, const std::string& profile, std::vector<std::string> extra = {}) {
    const fs::path file = dir.Path() / (profile + "-script.txt");
    EndToEnd::WriteFile(file, script);
    std::vector<std::string> arguments{
        "--headless", "--script",        file.string(),       "--profile", (dir.Path() / profile).string(),
        "--content",  kContent.string(), "--system-language", "English",   "--seed",
        "3"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return EndToEnd::RunGame(arguments, dir.Path());
  }
  std::string Shot(const char* name) const { return (dir.Path() / name).string(); }

  TempDir dir;
};

TEST_F(MenuEndToEnd, FromTheSplashThroughTheCharactersAndChaptersIntoTheStory) {
  // The five dump lines are read back by position: 0 the menu, 1 the character window, 2 the
  // chapter list, 3 after a chapter is picked, 4 the story. A dump added in between shifts the
  // later indexes below. The waits give a window or scene time to change before the next step.
  const std::string script = "frames 2\ntap /Splash/Background\nwait 2\nscreenshot " + Shot("menu.png") +
                             "\ndump -\n"
                             "tap /Menu/Cards/PARRY/Portrait\nwait 0.5\nscreenshot " +
                             Shot("character.png") +
                             "\ndump -\n"
                             "tap /Windows/CharacterWindow/Close\nwait 0.5\ntap /Menu/Chapters\nwait 0.5\nscreenshot " +
                             Shot("chapters.png") +
                             "\ndump -\n"
                             "tap /Windows/ContentWindow/List/C1\nwait 0.5\ndump -\n"
                             "tap /Menu/Cards/CHLOE/Play\nwait 3\ndump -\n";
  GameResult result = Play(script, "profile");
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 5u) << result.out;

  const Json& menu = dumps[0]["menu"];
  ASSERT_EQ(menu["characters"].size(), 4u) << menu.dump();
  EXPECT_EQ(menu["characters"][0]["label"], "Play");
  EXPECT_EQ(menu["characters"][0]["progress"], "Chapters 0/5");
  EXPECT_EQ(menu["characters"][1]["label"], "Not available");
  EXPECT_EQ(menu["characters"][1]["enabled"], false);
  // No cloud folder: the player is not signed in and nothing was asked.
  EXPECT_EQ(dumps[0]["cloud"]["signedIn"], false);
  EXPECT_EQ(dumps[0]["cloud"]["checked"], false);

  EXPECT_EQ(dumps[1]["menu"]["windows"], Json{"MMCharactersWindow"});
  bool described = false;
  for (const Json& label : dumps[1]["texts"])
    described = described || label["text"].get<std::string>().find("Six hundred lanterns") != std::string::npos;
  EXPECT_TRUE(described) << dumps[1]["texts"].dump();

  const Json& chapters = dumps[2]["menu"]["chapters"];
  ASSERT_EQ(chapters.size(), 5u) << chapters.dump();
  EXPECT_EQ(chapters[0]["title"], "The New Girl");
  EXPECT_EQ(chapters[1]["title"], "The East Wing");
  EXPECT_EQ(chapters[0]["completed"], false);
  // Picking a chapter closed the list: no window is open before Play is tapped.
  EXPECT_EQ(dumps[3]["menu"]["windows"], Json::array());

  EXPECT_EQ(dumps[4]["activeScene"], "Life");
  EXPECT_FALSE(dumps[4]["story"].is_null());
  EXPECT_EQ(dumps[4]["menu"], nullptr);
}

TEST_F(MenuEndToEnd, ProgressInOneProfileIsOfferedInTheSecondThroughTheSharedCloudFolder) {
  const fs::path cloud = dir.Path() / "cloud";
  fs::create_directories(cloud);
  // A copy the cloud already holds (the game uploads only once a check found one).
  EndToEnd::WriteFile(cloud / "game_save_data", R"({"currentCharacterID": 0, "actionDataList": []})");
  // Both runs get the same folder but different profiles, so the cloud copy is what carries
  // progress from one to the other.
  const std::vector<std::string> shared{"--cloud-folder", cloud.string()};

  std::string first = "frames 2\ntap /Splash/Background\nwait 2\ndump -\ntap /Menu/Cards/CHLOE/Play\nwait 3\n";
  // Six presses, 1.5 s apart, carry the story past its first step; the path checks below fail if
  // they don't.
  for (int i = 0; i < 6; ++i) first += "key space\nwait 1.5\n";
  first += "dump -\nquit\n";
  GameResult a = Play(first, "first", shared);
  ASSERT_EQ(a.status, 0) << a.err;
  auto aDumps = EndToEnd::Dumps(a);
  ASSERT_EQ(aDumps.size(), 2u) << a.out;
  EXPECT_EQ(aDumps[0]["cloud"], (Json{{"signedIn", true},
                                      {"checked", true},
                                      {"found", true},
                                      {"uploadEnabled", true},
                                      {"inFlight", false},
                                      {"lastStatus", "Success"}}));
  // The step the first player's game last stored (narrative lines store, character lines do not).
  const Json path = aDumps[1]["stored"]["actionDataList"];
  ASSERT_TRUE(path.is_array() && path.size() >= 2) << aDumps[1].dump();
  // The path begins with the chapter, then the position in it. At position 0 an adopted game would
  // look like a new one, and the comparisons below would prove little.
  ASSERT_GT(path[1].get<int>(), 0);
  // The file began with an empty actionDataList, so an equal path shows that the game wrote over
  // it.
  const Json uploaded = Json::parse(EndToEnd::ReadFile(cloud / "game_save_data"));
  EXPECT_EQ(uploaded["actionDataList"], path);

  const std::string second =
      "frames 2\ntap /Splash/Background\nwait 2\ndump -\ntap-text Use it\nwait 2.5\ndump -\n"
      "tap /Menu/Cards/CHLOE/Play\nwait 3\ndump -\n";
  GameResult b = Play(second, "second", shared);
  ASSERT_EQ(b.status, 0) << b.err;
  auto bDumps = EndToEnd::Dumps(b);
  ASSERT_EQ(bDumps.size(), 3u) << b.out;
  ASSERT_FALSE(bDumps[0]["inform"].is_null()) << bDumps[0].dump();
  const std::string offer = bDumps[0]["inform"]["text"];
  EXPECT_NE(offer.find("Chloe"), std::string::npos) << offer;
  // The chapter number comes from the path: with [1, 4] the offer must contain "Chapter 1".
  EXPECT_NE(offer.find("Chapter " + std::to_string(path[0].get<int>())), std::string::npos) << offer;
  EXPECT_EQ(bDumps[0]["inform"]["button"], "Use it");
  // Adopted with one tap (a fresh profile), stored, and the menu shown again.
  EXPECT_EQ(bDumps[1]["activeScene"], "MainMenu");
  EXPECT_EQ(bDumps[1]["inform"], nullptr);
  // Compared before Play is tapped: the path is in the second profile once the offer is taken, and
  // the last dump then shows the story opening on it.
  EXPECT_EQ(bDumps[1]["stored"]["actionDataList"], path);
  EXPECT_EQ(bDumps[2]["activeScene"], "Life");
  EXPECT_EQ(bDumps[2]["story"]["path"], path);
}

}  // namespace
