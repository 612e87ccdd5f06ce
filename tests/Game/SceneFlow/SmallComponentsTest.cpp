// The small helpers of start-up and scene changes: debug switch, screen-shape
// adjustments, keepers and the components that put their own object away.
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Core/Transform.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Screen.h"
#include "SceneFlow/AnimationDisableFunction.h"
#include "SceneFlow/ApplicationVersion.h"
#include "SceneFlow/DebugActivator.h"
#include "SceneFlow/ObjectDeactivator.h"
#include "SceneFlow/ObjectDestroer.h"
#include "SceneFlow/ResolutionCanvasScaler.h"
#include "SceneFlow/ResolutionScaler.h"
#include "SceneFlowTestSupport.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

namespace SceneFlowTest {
namespace {

class SmallComponentsTest : public SceneFlowFixture {
 protected:
  // The screen size set by a test is static state of Screen, outside the fixture. Without this
  // reset the shape chosen by one test would still hold in the next.
  void TearDown() override {
    Platform::Screen::Reset();
    SceneFlowFixture::TearDown();
  }
};

// The suffix decides: "1.2d" ends in d and leaves /Debug shown, while "d1.2" holds the same letter
// at the front and hides it. An empty version counts as a release.
TEST_F(SmallComponentsTest, DebugToolsShowInDevelopmentBuildsOnly) {
  struct Case {
    const char* version;
    bool active;
  };
  for (const Case& c : {Case{"1.2d", true}, Case{"1.2", false}, Case{"", false}, Case{"d1.2", false}}) {
    SCOPED_TRACE(c.version);
    // The framework has already run SetUp before the body, so each row first tears that state down
    // and builds a new one. The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    // The version must be in place before the load, because the object's state is checked straight
    // after it with no frame in between.
    SceneFlow::ApplicationVersion::Set(c.version);
    DefineScene("S", R"({ "children": [
      { "name": "Debug", "active": true },
      { "name": "Switch", "components": [ { "type": "DebugActivator", "debugGO": "/Debug" } ] } ] })");
    LoadNow("S");
    EXPECT_EQ(Find("/Debug")->activeSelf(), c.active);
  }
}

TEST_F(SmallComponentsTest, TheVersionComesFromTheGameSettings) {
  TestSupport::TempDir folder("sceneflow-version");
  struct Case {
    const char* file;
    const char* version;
    bool error;
  };
  // A missing version and a version of the wrong type both give the empty text, but only the wrong
  // type is an error: the number 3 is reported, the absent key is not.
  for (const Case& c : {Case{R"({ "firstScene": "Start", "version": "0.3d" })", "0.3d", false},
                        Case{R"({ "firstScene": "Start" })", "", false}, Case{R"({ "version": 3 })", "", true}}) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    // The content root is set again for each row, after SetUp, and before the first call of
    // Text(), which has to find this row's game.json.
    Platform::Resources::Get().SetContentRoot(folder.Path());
    TestSupport::WriteFile(folder.Path() / "game.json", c.file);
    // Clearing here leaves just the messages of Text() to be counted, not those of the set-up.
    log_.Clear();
    EXPECT_EQ(SceneFlow::ApplicationVersion::Text(), c.version);
    EXPECT_EQ(log_.Count(Platform::LogLevel::Error), c.error ? 1 : 0) << log_.Dump();
  }
}

// Both components compare width / height with a limit, and the rows sit around the two limits.
// 1080 / 2340 is 0.46, under both, so the logo shrinks to 0.8 and the canvas takes its width value
// 0.2. 1000 / 1980 is 0.505, over the level 0.5 but under 0.51, so only the canvas reacts.
TEST_F(SmallComponentsTest, ScreenShapeAdjustments) {
  struct Case {
    int width, height;
    float scale;  // ResolutionScaler with level 0.5 and scale 0.8
    float match;  // ResolutionCanvasScaler with width 0.2 and height 0.9
  };
  for (const Case& c : {Case{1080, 2340, 0.8f, 0.2f},  // 0.46: a tall phone
                        Case{1000, 1980, 1.0f, 0.2f},  // 0.505: above the scaler's level, below 0.51
                        Case{1020, 2000, 1.0f, 0.9f},  // 0.51 exactly: not below
                        Case{1080, 1920, 1.0f, 0.9f}, Case{1536, 2048, 1.0f, 0.9f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TearDown();
    SetUp();
    Platform::Screen::SetSize(c.width, c.height);
    DefineScene("S", R"({ "children": [
      { "name": "Logo", "components": [ { "type": "ResolutionScaler", "level": 0.5, "scale": 0.8 } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
          { "type": "CanvasScaler", "matchWidthOrHeight": 0.5 },
          { "type": "ResolutionCanvasScaler", "width": 0.2, "height": 0.9 } ] } ] })");
    LoadNow("S");
    Frames(1);
    // The scale goes to x and y alone; z stays 1 in every row.
    EXPECT_EQ(Find("/Logo")->transform()->localScale(), (Platform::Vector3{c.scale, c.scale, 1}));
    EXPECT_FLOAT_EQ(Find("/Canvas")->GetComponent<Platform::CanvasScaler>()->matchWidthOrHeight(), c.match);
  }
}

// A and B carry the same component but take different calls: Disable() leaves the object findable
// and inactive, Destroy() removes it. C and D show the same two outcomes through separate
// components.
TEST_F(SmallComponentsTest, ComponentsThatPutTheirOwnObjectAway) {
  DefineScene("S", R"({ "children": [
    { "name": "A", "components": [ { "type": "AnimationDisableFunction" } ] },
    { "name": "B", "components": [ { "type": "AnimationDisableFunction" } ] },
    { "name": "C", "components": [ { "type": "ObjectDeactivator" } ] },
    { "name": "D", "components": [ { "type": "ObjectDestroer" } ] } ] })");
  LoadNow("S");
  Find("/A")->GetComponent<SceneFlow::AnimationDisableFunction>()->Disable();
  Find("/B")->GetComponent<SceneFlow::AnimationDisableFunction>()->Destroy();
  Find("/C")->GetComponent<SceneFlow::ObjectDeactivator>()->Hide();
  Find("/D")->GetComponent<SceneFlow::ObjectDestroer>()->ObjectDestroy();
  // The frame lets the destructions finish before the objects are looked up.
  Frames(1);
  ASSERT_NE(Find("/A"), nullptr);
  EXPECT_FALSE(Find("/A")->activeSelf());
  EXPECT_EQ(Find("/B"), nullptr);
  ASSERT_NE(Find("/C"), nullptr);
  EXPECT_FALSE(Find("/C")->activeSelf());
  EXPECT_EQ(Find("/D"), nullptr);
}

TEST_F(SmallComponentsTest, AKeeperStaysAcrossSceneLoads) {
  DefineScene("S", R"({ "children": [ { "name": "Music", "components": [ { "type": "DontDestroer" } ] } ] })");
  DefineEmptyScene("Other");
  LoadNow("S");
  // This load replaces S, so Music can be found afterwards only because it was moved out of its
  // scene to the kept roots.
  LoadNow("Other");
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Other"});
  EXPECT_EQ(KeptRoots(), std::vector<std::string>{"Music"});
  EXPECT_TRUE(Find("/Music")->activeInHierarchy());
}

}  // namespace
}  // namespace SceneFlowTest
