// The game's own scenes (content/Scenes) run in process: each loads without a
// data error, and the story scene's counters and effects work with the
// persistent scene brought in beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "Audio/PooledSoundPlayer.h"
#include "Audio/SFXPlayer.h"
#include "Audio/VisibleObjectSound.h"
#include "Economy/CashDisplayPanelController.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Text.h"
#include "Pools/ResourcePool.h"
#include "Pools/ResourcePools.h"
#include "Presentation/UIManager.h"
#include "SceneFlow/SceneLoader.h"
#include "SceneFlowTestSupport.h"

namespace SceneFlowTest {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";

class ContentScenesTest : public SceneFlowFixture {
 protected:
  // The base has to run first, because it creates the engine and installs its own scene builder,
  // which is then replaced by the one of the data loader.
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Platform::Resources::Get().SetContentRoot(kContent);
    engine_->Scenes().SetSceneBuilder(Platform::DataLoader::SceneBuilder());
  }
  // Errors other than the story's own string table, which the story
  // content brings.
  std::string UnexpectedErrors() const {
    // The texts are joined into one string so that a failed comparison with an empty string prints
    // the errors themselves.
    std::string out;
    for (const auto& line : log_.Lines())
      if (line.level == Platform::LogLevel::Error && line.text.find("Text/Strings_CHLOE_") == std::string::npos)
        out += line.text + "\n";
    return out;
  }
  // The path must lead to an object with a Text component, since neither result is checked for
  // null.
  std::string LabelText(const std::string& path) { return Find(path)->GetComponent<Platform::Text>()->text(); }
};

TEST_F(ContentScenesTest, EverySceneLoadsAndRunsWithoutErrors) {
  int scenes = 0;
  for (const auto& entry : fs::directory_iterator(kContent / "Scenes")) {
    const std::string file = entry.path().filename().string();
    // The scene name ends at the first dot, so Life.scene.json gives Life.
    const std::string name = file.substr(0, file.find('.'));
    SCOPED_TRACE(file);
    // Each scene gets a fresh engine and preferences store, so nothing kept by the scene before it
    // can hide a missing object or cause an error.
    TearDown();
    SetUp();
    std::vector<std::unique_ptr<Platform::GameObject>> roots;
    Platform::LoadReport report;
    // The file is first built directly, because only this call gives a report with an error count.
    // The objects are released again before the engine loads the scene by name, so the two copies
    // do not exist side by side.
    ASSERT_TRUE(Platform::DataLoader::LoadSceneFile(entry.path(), roots, &report));
    EXPECT_EQ(report.errors, 0);
    roots.clear();
    ASSERT_NE(LoadNow(name), nullptr);
    Frames(3 * 60);
    EXPECT_EQ(UnexpectedErrors(), "");
    ++scenes;
  }
  // Without a lower bound the test would also pass if the loop found no scene files at all.
  EXPECT_GE(scenes, 4);
}

TEST_F(ContentScenesTest, TheStorySceneStartedAloneGetsThePersistentManagers) {
  // Only Life is asked for. Game has to arrive by itself within the two frames, and its root
  // object has to end up among the kept ones.
  LoadNow("Life");
  Frames(2);
  EXPECT_EQ(LoadedScenes(), (Strings{"Life", "Game"}));
  EXPECT_EQ(KeptRoots(), Strings{"Game"});
  EXPECT_NE(SceneFlow::SceneLoader::Instance(), nullptr);
  EXPECT_NE(Audio::SFXPlayer::Instance(), nullptr);
  EXPECT_NE(Presentation::UIManager::CashDisplayPanelController(), nullptr);
  EXPECT_NE(Presentation::UIManager::KeyDisplayPanelController(), nullptr);
}

TEST_F(ContentScenesTest, TheCoinCounterCountsUpWithTheClockEffect) {
  // Set before the load, so that the counter shows 10 from the start and not a change that would
  // itself be counted up.
  Record().cointCount = 10;
  LoadNow("Life");
  Frames(3 * 60);  // the scene fade and the opening window's sound are over
  const std::string count = "/Top/Panel/Coins/Count";
  EXPECT_EQ(LabelText(count), "10");
  Platform::AudioSource* effects = Audio::SFXPlayer::Instance()->audioSource.get();
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(Audio::SFXPlayer::Instance()->FindClip("clock"), nullptr);
  EXPECT_FALSE(effects->isPlaying());

  Presentation::UIManager::CashDisplayPanelController()->AddCash(25, true);
  // The record takes the whole amount at once, 10 + 25 = 35, before any frame has run. Only the
  // label catches up slowly.
  EXPECT_EQ(Record().cointCount, 35);
  // One frame, then the counter's delay, then a second of counting.
  int last = 10, first = -1, end = -1, silentWhileMoving = 0;
  // Watches two seconds frame by frame. The variables first and end keep the first and last frame
  // in which the label changed, and silentWhileMoving counts the changes that had no effect
  // playing. With a delay of 18 frames and 60 frames of counting, the end falls near frame 78,
  // well inside the 120.
  for (int frame = 0; frame < 2 * 60; ++frame) {
    Frames(1);
    int shown = std::stoi(LabelText(count));
    EXPECT_GE(shown, last);
    if (shown != last) {
      if (first < 0) first = frame;
      end = frame;
      silentWhileMoving += !effects->isPlaying();
    }
    last = shown;
  }
  EXPECT_EQ(last, 35);
  // At 60 frames a second, 0.3 s is 18 frames.
  EXPECT_GE(first, 18) << "the counter's delay of 0.3 s comes first";
  EXPECT_NEAR(end - first, 60, 3) << "a difference of 25 counts in a second";
  EXPECT_EQ(silentWhileMoving, 0);
  Frames(2);
  EXPECT_FALSE(effects->isPlaying());
}

TEST_F(ContentScenesTest, APlacesBackgroundPlaysItsSoundOnAPooledPlayerWhileShown) {
  LoadNow("Life");
  Frames(2);
  Pools::ResourcePools* pools = Pools::ResourcePools::Instance();
  ASSERT_NE(pools, nullptr);
  EXPECT_EQ(pools->gameObject()->Path(), "/Game/Pools");  // kept across loads
  Pools::ResourcePool* players = pools->GetPool(Audio::VisibleObjectSound::soundPlayersPool);
  ASSERT_NE(players, nullptr);
  EXPECT_EQ(players->gameObject()->name(), "SoundPlayers");

  Platform::GameObject* forest = Find("/UI/Backgrounds/forest1");
  ASSERT_NE(forest, nullptr);
  auto* sound = forest->GetComponent<Audio::VisibleObjectSound>();
  ASSERT_NE(sound, nullptr);
  // Showing the background is the only trigger: the test never starts the sound itself.
  forest->SetActive(true);
  Frames(2);
  // The checks after hiding read through this same pointer, so the pooled player has to survive
  // its release and not be destroyed.
  Audio::PooledSoundPlayer* player = sound->soundPlayer.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject()->name(), "forest_birds");
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->audioSource->outputAudioMixerGroup(), "AmbientSound");
  Frames(60);
  EXPECT_TRUE(player->IsPlaying());  // a loop

  forest->SetActive(false);
  // 70 frames are a little over a second. By then the player must be back in its pool: inactive,
  // under its neutral name again and counted as idle.
  Frames(70);
  EXPECT_FALSE(player->IsActive());
  EXPECT_EQ(player->gameObject()->name(), "PooledSoundPlayer");
  EXPECT_EQ(players->IdleCount(), 1u);
  EXPECT_EQ(UnexpectedErrors(), "");
}

}  // namespace
}  // namespace SceneFlowTest
