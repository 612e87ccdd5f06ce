// A run in this process: how it wires the preferences store, and what a
// kill and a normal quit leave in the profile.
#include <gtest/gtest.h>

#include "App/Common/GameRun.h"
#include "EndToEndSupport.h"
#include "Platform/Backend/HeadlessBackend.h"
#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/Scene.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Resources/Resources.h"

namespace {

using App::GameRun;
using Platform::Preferences;

class GameRunTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no run starts with unresolved
  // options.
  void SetUp() override {
    options.headless = true;
    options.profile = dir.Path() / "profile";
    options.content = std::filesystem::path(STORYGAME_SOURCE_DIR) / "content";
    std::string error;
    ASSERT_TRUE(options.Resolve(error)) << error;
  }
  // Each call builds a new run over the same profile folder, so a second call within a test acts
  // as a restart of the game.
  std::unique_ptr<GameRun> Start() {
    return std::make_unique<GameRun>(options, std::make_unique<Platform::HeadlessBackend>());
  }

  EndToEnd::TempDir dir;
  App::Options options;
};

TEST_F(GameRunTest, StartsInTheFirstSceneWithTheOptionsApplied) {
  options.seed = 7;
  options.systemLanguage = "Russian";
  auto run = Start();
  ASSERT_EQ(run->engine().Scenes().sceneCount(), 1);
  EXPECT_EQ(run->engine().Scenes().GetActiveScene()->name(), "Start");
  EXPECT_EQ(Platform::Resources::Get().ContentRoot(), options.content);
  EXPECT_EQ(Platform::SystemInfo::Language(), "Russian");
  int first = run->engine().Rng().Range(0, 1000000);
  // Ends the old run first. Assigning directly would construct the new one while the old was still
  // alive.
  run.reset();
  run = Start();
  // Only repeatability is checked: seed 7 must give the same first draw in both runs, whatever its
  // value.
  EXPECT_EQ(run->engine().Rng().Range(0, 1000000), first);
}

TEST_F(GameRunTest, KillLosesUnsavedPreferencesQuitSavesThem) {
  {
    // Leaving the block destroys the run without Quit, so "10" must be gone at the next start,
    // while the "20" set before Quit must reach the third run.
    auto run = Start();
    Preferences::Store().SetString("Coins", "10");
  }  // a kill
  {
    auto run = Start();
    EXPECT_FALSE(Preferences::Store().HasKey("Coins"));
    Preferences::Store().SetString("Coins", "20");
    run->Quit();
    EXPECT_TRUE(run->engine().HasQuit());
  }
  auto run = Start();
  EXPECT_EQ(Preferences::Store().GetString("Coins", ""), "20");
}

TEST(Preferences, RunWithoutAStoreGetsAnEmptyOneInMemory) {
  {
    // No GameRun here, so Save succeeds yet the key does not outlive this engine.
    Platform::Engine engine;
    Preferences::Store().SetString("k", "v");
    EXPECT_TRUE(Preferences::Store().Save());
  }
  Platform::Engine engine;
  EXPECT_FALSE(Preferences::Store().HasKey("k"));
}

}  // namespace
