// The game's start-up and scene flow, driven through the built binary on
// the real content: the splash, the menu's play button, the story scene
// with the persistent managers, its counters and its message window, and
// the remembered current scene across a restart.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "Persistence/SaveData.h"
#include "Platform/Reflection/Json.h"

namespace {

using EndToEnd::Dumps;
using EndToEnd::GameResult;
using EndToEnd::TempDir;
using EndToEnd::WriteFile;
using Platform::Json;
namespace fs = std::filesystem;

const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";

// The game's content with character 3's story replaced by one that ends at
// once with the coming-soon message (every real story is written now).
fs::path ComingSoonContent(const fs::path& dir) {
  const fs::path folder = dir / "soon-content";
  if (!fs::exists(folder)) {
    fs::copy(kContent, folder, fs::copy_options::recursive);
    EndToEnd::WriteFile(folder / "Resources/CharactersLogic/TYLER.prefab.json",
                        R"({"name": "Story", "components": [{"type": "ChapterManager"}], "children": [{"name": )"
                        R"("Prologue", "components": [{"type": "Chapter"}], "children": [{"name": "Soon", )"
                        R"("components": [{"type": "ActionComingSoon"}]}]}]})");
  }
  return folder;
}
constexpr const char* kComingSoonText = "The story goes on soon.\nNew chapters are on their way!";

class SceneFlow : public ::testing::Test {
 protected:
  GameResult Play(const std::string& script, std::vector<std::string> extra = {}, const fs::path& content = kContent) {
    WriteFile(dir.Path() / "script.txt", script);
    std::vector<std::string> arguments{"--headless",     "--script",          (dir.Path() / "script.txt").string(),
                                       "--profile",      Profile(),           "--content",
                                       content.string(), "--system-language", "English"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return EndToEnd::RunGame(arguments, dir.Path());
  }
  std::string Profile() const { return (dir.Path() / "profile").string(); }

  // The text of the visible label at `path`, or null when it is not shown.
  static Json TextAt(const Json& dump, const std::string& path) {
    for (const Json& label : dump["texts"])
      if (label["path"] == path) return label["text"];
    return nullptr;
  }

  TempDir dir;
};

TEST_F(SceneFlow, TheSplashOpensTheMenuAfterSixSeconds) {
  GameResult result = Play("frames 2\ndump -\nwait 5.9\ndump -\nwait 0.2\ndump -\n");
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 3u) << result.out;
  // The first scene brought in the persistent scene and its loader.
  EXPECT_EQ(dumps[0]["scenes"], Json::parse(R"(["Start", "Game"])"));
  EXPECT_EQ(dumps[0]["kept"], Json::parse(R"(["Game"])"));
  EXPECT_EQ(dumps[0]["sceneLoader"]["currentScene"], "");
  EXPECT_EQ(TextAt(dumps[0], "/Splash/Hint"), "Tap to continue");
  EXPECT_EQ(dumps[1]["scenes"], Json::parse(R"(["Start", "Game"])"));
  EXPECT_EQ(dumps[2]["scenes"], Json::parse(R"(["MainMenu"])"));
  EXPECT_EQ(dumps[2]["kept"], Json::parse(R"(["Game"])"));
  EXPECT_EQ(TextAt(dumps[2], "/Menu/Cards/CHLOE/Play/Label"), "Play");
  EXPECT_EQ(dumps[2]["sceneLoader"]["currentScene"], "") << "the menu is never the current scene";
}

TEST_F(SceneFlow, ATapOnTheSplashOpensTheMenuAtOnce) {
  GameResult result = Play("frames 2\ntap /Splash/Background\ndump -\n");
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 1u) << result.out;
  EXPECT_EQ(dumps[0]["scenes"], Json::parse(R"(["MainMenu"])"));
  EXPECT_LT(dumps[0]["time"].get<double>(), 0.1);
}

// On a desktop, space and enter continue where a phone would tap: past the
// splash, and from the menu into the story.
TEST_F(SceneFlow, SpaceAndEnterContinueOnTheSplashAndInTheMenu) {
  for (const char* key : {"space", "enter"}) {
    fs::remove_all(Profile());
    GameResult result =
        Play(std::string("frames 2\nkey ") + key + "\ndump -\nwait 0.5\nkey " + key + "\nwait 1\ndump -\n");
    ASSERT_EQ(result.status, 0) << result.err;
    auto dumps = Dumps(result);
    ASSERT_EQ(dumps.size(), 2u) << result.out;
    EXPECT_EQ(dumps[0]["activeScene"], "MainMenu") << key;
    EXPECT_LT(dumps[0]["time"].get<double>(), 0.1) << key;
    EXPECT_EQ(dumps[1]["activeScene"], "Life") << key;
  }
}

TEST_F(SceneFlow, PlayOpensTheStoryWithThePersistentManagersAndTheRecordsBalances) {
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  Persistence::SaveData record;
  record.cointCount = 1234;
  record.keyCount = 7;
  record.currentCharacterID = 3;  // with a story that ends at once (ComingSoonContent)
  WriteFile(dir.Path() / "record.json", record.ToJsonText());
  GameResult imported =
      EndToEnd::RunTool({"save", "import", (dir.Path() / "record.json").string(), "--profile", Profile()}, dir.Path());
  ASSERT_EQ(imported.status, 0) << imported.err;

  GameResult result =
      Play("frames 2\ntap /Splash/Background\ntap /Menu/Cards/TYLER/Play\nwait 0.3\ndump -\nwait 2\ndump -\n", {},
           ComingSoonContent(dir.Path()));
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 2u) << result.out;
  // The menu fades out before the switch.
  EXPECT_EQ(dumps[0]["scenes"], Json::parse(R"(["MainMenu"])"));

  const Json& story = dumps[1];
  EXPECT_EQ(story["scenes"], Json::parse(R"(["Life"])"));
  EXPECT_EQ(story["activeScene"], "Life");
  EXPECT_EQ(story["kept"], Json::parse(R"(["Game"])")) << "the persistent managers came along";
  EXPECT_EQ(story["sceneLoader"]["currentScene"], "") << "a fresh record has no current scene: play opens Life";
  EXPECT_EQ(story["balances"], Json::parse(R"({"coins": 1234, "keys": 7})"));
  EXPECT_EQ(TextAt(story, "/Top/Panel/Coins/Count"), "1234");
  EXPECT_EQ(TextAt(story, "/Top/Panel/Keys/Count"), "7");
  // That story of character 3 ends at once with its message.
  EXPECT_EQ(story["windows"], Json::parse(R"(["InformWindow"])"));
  EXPECT_EQ(story["inform"]["text"], kComingSoonText);
#endif
}

TEST_F(SceneFlow, TheStorySceneStartedDirectlyBringsInThePersistentScene) {
  GameResult result = Play("dump -\nframes 1\ndump -\n", {"--scene", "Life"});
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 2u) << result.out;
  EXPECT_EQ(dumps[0]["scenes"], Json::parse(R"(["Life"])"));
  EXPECT_TRUE(dumps[0]["sceneLoader"].is_null());
  EXPECT_EQ(dumps[1]["scenes"], Json::parse(R"(["Life", "Game"])"));
  EXPECT_EQ(dumps[1]["activeScene"], "Life");
  EXPECT_EQ(dumps[1]["kept"], Json::parse(R"(["Game"])"));
  EXPECT_FALSE(dumps[1]["sceneLoader"].is_null());
}

TEST_F(SceneFlow, TheInformationWindowClosesOnATapOfTheDimOverlay) {
  // During the opening fade the overlay does not take the tap; after it, the
  // tap closes the window, and closing the coming-soon message goes to the
  // menu at once.
#ifndef STORYTOOL_BINARY
  GTEST_SKIP() << "built without STORYTOOL_BINARY";
#else
  // Character 3's story replaced by one that shows the message at once.
  Persistence::SaveData record;
  record.currentCharacterID = 3;
  WriteFile(dir.Path() / "record.json", record.ToJsonText());
  GameResult imported =
      EndToEnd::RunTool({"save", "import", (dir.Path() / "record.json").string(), "--profile", Profile()}, dir.Path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  GameResult result = Play("wait 0.5\ntap /Windows/Dim\ndump -\nwait 1.5\ndump -\ntap /Windows/Dim\ndump -\n",
                           {"--scene", "Life"}, ComingSoonContent(dir.Path()));
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 3u) << result.out;
  EXPECT_EQ(dumps[0]["windows"], Json::parse(R"(["InformWindow"])"));
  EXPECT_EQ(dumps[0]["scenes"], Json::parse(R"(["Life", "Game"])"));
  EXPECT_EQ(dumps[1]["windows"], Json::parse(R"(["InformWindow"])"));
  EXPECT_EQ(dumps[1]["inform"]["text"], kComingSoonText);
  EXPECT_EQ(dumps[1]["inputBlocked"], 0);
  EXPECT_EQ(dumps[2]["scenes"], Json::parse(R"(["MainMenu"])"));
  EXPECT_EQ(dumps[2]["windows"], Json::array());
  EXPECT_EQ(dumps[2]["sceneLoader"]["currentScene"], "");
#endif
}

// A content copy with two stand-in scenes: a hub whose buttons open an
// episode by name (as a story step opens a hidden-object scene) and the
// menu, and the episode, which only leads to the menu.
fs::path ContentWithEpisode(const fs::path& folder) {
  fs::copy(kContent, folder, fs::copy_options::recursive);
  const char* button = R"({ "name": "%NAME%",
      "components": [ { "type": "RectTransform", "anchoredPosition": [0, %Y%], "sizeDelta": [400, 200] },
        { "type": "Image" }, { "type": "Button", "onClick": [ { "target": "..:SceneLoaderLink", "method": "%METHOD%", "arg": "%ARG%" } ] } ] })";
  auto make = [&](std::string name, int y, std::string method, std::string arg) {
    std::string text = button;
    for (auto [key, value] : {std::pair<std::string, std::string>{"%NAME%", name},
                              {"%Y%", std::to_string(y)},
                              {"%METHOD%", method},
                              {"%ARG%", arg}})
      text.replace(text.find(key), key.size(), value);
    return text;
  };
  auto scene = [&](const std::string& name, const std::string& buttons) {
    WriteFile(folder / "Scenes" / (name + ".scene.json"),
              R"({ "children": [ { "name": "GameLoader", "components": [ { "type": "GameLoader" } ] },
                  { "name": ")" +
                  name + R"(", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                      { "type": "SceneLoaderLink" } ], "children": [ )" +
                  buttons + " ] } ] }");
  };
  scene("Hub", make("Enter", 300, "Load", "Episode") + ", " + make("Menu", -300, "LoadMainMenu", ""));
  scene("Episode", make("Leave", 0, "LoadMainMenu", ""));
  return folder;
}

TEST_F(SceneFlow, TheRememberedCurrentSceneSurvivesARestart) {
  const fs::path content = ContentWithEpisode(dir.Path() / "content");
  GameResult result = Play(
      "frames 2\ntap /Hub/Enter\ndump -\ntap /Episode/Leave\ndump -\n"
      "restart\nframes 2\ndump -\ntap /Hub/Menu\ntap /Menu/Cards/CHLOE/Play\nwait 1.5\ndump -\n",
      {"--scene", "Hub"}, content);
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = Dumps(result);
  ASSERT_EQ(dumps.size(), 4u) << result.out;
  // Opened by name: remembered, and stored before the switch.
  EXPECT_EQ(dumps[0]["scenes"], Json::parse(R"(["Episode"])"));
  EXPECT_EQ(dumps[0]["sceneLoader"]["currentScene"], "Episode");
  EXPECT_EQ(dumps[0]["stored"]["currentScene"], "Episode");
  // The menu leaves it as it is.
  EXPECT_EQ(dumps[1]["scenes"], Json::parse(R"(["MainMenu"])"));
  EXPECT_EQ(dumps[1]["sceneLoader"]["currentScene"], "Episode");
  // A new run reads it back, and play goes there.
  EXPECT_EQ(dumps[2]["frame"], 2);
  EXPECT_EQ(dumps[2]["scenes"], Json::parse(R"(["Hub", "Game"])"));
  EXPECT_EQ(dumps[2]["sceneLoader"]["currentScene"], "Episode");
  EXPECT_EQ(dumps[3]["scenes"], Json::parse(R"(["Episode"])"));
  EXPECT_EQ(dumps[3]["kept"], Json::parse(R"(["Game"])"));
}

}  // namespace
