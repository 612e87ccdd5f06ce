// Start-up: the persistent scene brought in by GameLoader, the splash screen,
// the development start, and the story scene's opening fade.
#include <gtest/gtest.h>

#include "Persistence/SaveManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIQueries.h"
#include "Presentation/FadeManager.h"
#include "Presentation/TopManager.h"
#include "SceneFlow/SceneLoader.h"
#include "SceneFlow/StartSceneController.h"
#include "SceneFlowTestSupport.h"

namespace SceneFlowTest {
namespace {

using SceneFlow::SceneLoader;
using Strings = std::vector<std::string>;

// The first scene: a full-screen splash image that takes taps.
constexpr const char* kSplashScene = R"({ "children": [
  { "name": "Loader", "components": [ { "type": "GameLoader" } ] },
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "name": "Splash",
        "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Image" }, { "type": "LoadScreen" } ] } ] } ] })";

// Gives each test a project with a persistent scene, a splash scene and empty targets. Tests then
// load a scene and step frames, checking which scenes are loaded and which roots were kept.
class StartUpTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    DefineScene("Game", kGameScene);
    DefineScene("Start", kSplashScene);
    // These scenes need no content; they have to exist so that a load by name can succeed. A test
    // that wants a real story scene defines "Life" again.
    for (const char* name : {"Life", "MainMenu", "Other"}) DefineEmptyScene(name);
  }
  // Sends the tap through the event system at the middle of the image, so the splash must really
  // be hit by the pointer. The assertion ends just this helper when there is no centre; the
  // calling test goes on.
  void TapSplash() {
    auto centre = Platform::UIQueries::CenterOf(*Find("/Canvas/Splash"));
    ASSERT_TRUE(centre);
    Platform::EventSystem::Get().Tap(*centre);
  }
};

TEST_F(StartUpTest, AScenePlayedOnItsOwnBringsInTheGameScene) {
  LoadNow("Start");
  // The loader does not exist straight after the load: the Game scene arrives during the first
  // frame. Code that runs earlier must cope with a null Instance().
  EXPECT_EQ(SceneLoader::Instance(), nullptr);
  Frames(1);
  EXPECT_EQ(LoadedScenes(), (Strings{"Start", "Game"}));
  // The Game scene is added beside the first one and does not become the active scene.
  EXPECT_EQ(engine_->Scenes().GetActiveScene()->name(), "Start");
  EXPECT_EQ(KeptRoots(), Strings{"SceneLoader"});
  EXPECT_NE(SceneLoader::Instance(), nullptr);
}

TEST_F(StartUpTest, NoGameSceneWhenAnotherSceneIsLoadedOrTheLoaderIsThere) {
  // Two scenes loaded: a development set-up, left alone.
  engine_->Scenes().CreateScene("Other");
  // Additive keeps "Other" loaded, which makes two scenes before the loader's first frame. In that
  // case no Game scene is brought in.
  engine_->Scenes().LoadSceneNow("Start", Platform::LoadSceneMode::Additive);
  Frames(1);
  EXPECT_EQ(LoadedScenes(), (Strings{"Other", "Start"}));

  // The loader kept from an earlier scene: the next scene with a GameLoader finds it.
  TearDown();
  // A new run is needed here, since the scenes of the first half would otherwise still count as
  // loaded.
  SetUp();
  LoadNow("Game");
  // This load drops the Game scene but not the kept SceneLoader, so GameLoader finds an instance
  // and adds nothing. A second Game scene would show up in both lists below.
  LoadNow("Start");
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"Start"});
  EXPECT_EQ(KeptRoots(), Strings{"SceneLoader"});
}

// Time is counted in frames, 60 to the second. The first frame starts the timer and 359 more make
// 360 frames in all, with the splash still open; frame 361 completes the six seconds and opens the
// menu.
TEST_F(StartUpTest, TheSplashOpensTheMenuAfterSixSeconds) {
  LoadNow("Start");
  Frames(1);  // Start() of the splash: the six seconds begin
  Frames(6 * 60 - 1);
  EXPECT_EQ(LoadedScenes(), (Strings{"Start", "Game"}));
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"MainMenu"});
  EXPECT_EQ(KeptRoots(), Strings{"SceneLoader"});
  EXPECT_EQ(SceneLoader::Instance()->currentScene, "") << "the menu is not remembered";
}

TEST_F(StartUpTest, ATapOnTheSplashOpensTheMenuAtOnceAndOnlyOnce) {
  LoadNow("Start");
  // Two frames let the splash start and the persistent scene arrive before the tap, as the menu is
  // opened through the loader kept from that scene.
  Frames(2);
  TapSplash();
  Frames(1);
  EXPECT_EQ(LoadedScenes(), Strings{"MainMenu"});
  int loads = 0;
  // Counts the loads from the log, because the list of loaded scenes looks the same after one load
  // of MainMenu as after two.
  for (const auto& line : log_.Lines()) loads += line.text.find("loading scene MainMenu") != std::string::npos;
  EXPECT_EQ(loads, 1);
  // The splash's timer went with it.
  Frames(6 * 60);
  EXPECT_EQ(LoadedScenes(), Strings{"MainMenu"});
}

// Both taps arrive before a frame has passed, so the splash is still there for the second one. The
// first tap has to block it; relying on the scene change would be too late.
TEST_F(StartUpTest, ASplashTappedTwiceInOneFrameLoadsTheMenuOnce) {
  LoadNow("Start");
  Frames(2);
  TapSplash();
  TapSplash();
  Frames(1);
  int loads = 0;
  for (const auto& line : log_.Lines()) loads += line.text.find("loading scene MainMenu") != std::string::npos;
  EXPECT_EQ(loads, 1) << log_.Dump();
}

// The main record names a slot in debugeCurrentSave, and that name is appended to "SaveData_" to
// find the slot's own entry. Here "chapter3" leads to SaveData_chapter3, whose 77 coins replace
// the 5 of the main record.
TEST_F(StartUpTest, TheDevelopmentStartLoadsTheDebugRecordAndOpensTheStory) {
  Persistence::SaveData slot;
  slot.cointCount = 77;
  // Differs from the scene that will be opened, so the later check proves that the story scene is
  // written into the record and not merely kept from the slot.
  slot.currentScene = "Other";
  Platform::Preferences::Store().SetString("SaveData_chapter3", slot.ToJsonText());
  Platform::Preferences::Store().SetString("SaveData", R"({"debugeCurrentSave": "chapter3", "cointCount": 5})");
  DefineScene("Debug", R"({ "children": [
    { "name": "Loader", "components": [ { "type": "GameLoader" }, { "type": "DebugeSceneLoader" } ] } ] })");
  LoadNow("Debug");
  // The slot is read during the load itself, before any frame has run.
  EXPECT_EQ(Record().cointCount, 77);
  Frames(2);  // the persistent scene arrives at the end of the first frame
  EXPECT_EQ(LoadedScenes(), Strings{"Life"});
  EXPECT_EQ(Record().currentScene, "Life");

  // Without a debug slot the record stays and the story opens all the same.
  TearDown();
  SetUp();
  // Preferences are filled before the load in this half too, this time without a slot name, so the
  // 5 coins must survive.
  Platform::Preferences::Store().SetString("SaveData", R"({"cointCount": 5})");
  DefineScene("Debug", R"({ "children": [
    { "name": "Loader", "components": [ { "type": "GameLoader" }, { "type": "DebugeSceneLoader" } ] } ] })");
  LoadNow("Debug");
  Frames(2);
  EXPECT_EQ(Record().cointCount, 5);
  EXPECT_EQ(LoadedScenes(), Strings{"Life"});
}

// Runs the opening of the story scene with its real parts: the start controller begins a fade on
// its first frame, tells the top overlay to close, and the fade object switches itself off at the
// end.
TEST_F(StartUpTest, TheStorySceneOpensBehindAFadeAndClosesTheTopOverlay) {
  DefineScene("Life", R"({ "children": [
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [
        { "name": "UI", "components": [ { "type": "RectTransform" }, { "type": "StartSceneController" } ] },
        { "name": "Top", "components": [ { "type": "RectTransform" }, { "type": "Animator" }, { "type": "TopManager" } ] },
        { "name": "SceneFade", "active": false,
          "components": [ { "type": "RectTransform" }, { "type": "Image", "color": "#000000" },
                          { "type": "FadeController" } ] },
        { "name": "Fades", "components": [ { "type": "RectTransform" },
            { "type": "FadeManager", "fadeController": "../SceneFade:FadeController" } ] } ] } ] })");
  LoadNow("Life");
  auto controller = Platform::AnimatorController::Parse(
      R"({ "parameters": ["TopClose"], "states": [ { "name": "Shown" } ] })", "Animators/TestTop");
  ASSERT_TRUE(controller);
  // The controller is attached after the load but before the first frame, since that frame sets
  // TopClose and the trigger must be a known parameter by then.
  Find("/Canvas/Top")->GetComponent<Platform::Animator>()->SetController(controller);
  auto* start = Find("/Canvas/UI")->GetComponent<SceneFlow::StartSceneController>();
  EXPECT_FALSE(start->IsFadeActive());

  Frames(1);
  EXPECT_TRUE(start->IsFadeActive());
  // One frame of fading has already passed, so the alpha is a little below 1. Over about 90 frames
  // a step is roughly 0.011, which the tolerance of 0.02 covers.
  EXPECT_NEAR(Find("/Canvas/SceneFade")->GetComponent<Platform::Image>()->color().a, 1.0f, 0.02f);
  EXPECT_TRUE(Find("/Canvas/Top")->GetComponent<Platform::Animator>()->IsTriggerSet("TopClose"));
  // With the first frame this makes 90, or 1.5 seconds, and the fade still counts as active. Two
  // more frames bring it past the end without depending on rounding in the summed time.
  Frames(89);
  EXPECT_TRUE(start->IsFadeActive());
  Frames(2);
  EXPECT_FALSE(start->IsFadeActive());
  EXPECT_FALSE(Find("/Canvas/SceneFade")->activeSelf());
}

}  // namespace
}  // namespace SceneFlowTest
