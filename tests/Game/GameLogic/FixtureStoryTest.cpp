#include <gtest/gtest.h>

#include <filesystem>

#include "GameLogic/ActionComingSoon.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Messages/NamedEvents.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AnalyticsService.h"
#include "StoryTestSupport.h"

using namespace GameLogic;
using namespace StoryTest;
using Persistence::SaveManager;
using Path = std::vector<int32_t>;

namespace {

const char* const kEvents[] = {"story.intro",           "story.opening",   "story.stall.line1",
                               "story.stall.line2",     "story.fork.calm", "story.fork.bold",
                               "story.fork.bold.after", "story.closing",   "story.harbour"};

// Loads the fixture story as the story scene does and records its lines.
class FixtureStoryTest : public ::testing::Test {
 protected:
  StoryRun run;
  std::vector<std::string> seen;
  std::vector<std::string> comingSoon;

  void StartStory() {
    Platform::Resources::Get().SetContentRoot(std::filesystem::path(STORYGAME_TESTS_DIR) / "fixtures/story");
    seen.clear();
    for (const char* name : kEvents)
      Platform::NamedEvents::Get().AddListener(name, [this, name] { seen.push_back(name); });
    ActionComingSoon::SetPresenter([this](const std::string& key) { comingSoon.push_back(key); });
    Platform::LogCapture log;
    auto* root = Platform::GameObject::Create("StoryRoot");
    ASSERT_NE(Platform::Instantiate("CharactersLogic/" + SaveManager::GetMainCharacterName(), root->transform()),
              nullptr);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0) << log.Dump();
  }
  void FramesUntil(const std::string& line, int limit = 1000) {
    for (int i = 0; i < limit && std::find(seen.begin(), seen.end(), line) == seen.end(); ++i) run.Frames(1);
    ASSERT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << line;
  }
  Path Stored() {
    Persistence::SaveData stored;
    auto text = run.Store().DurableValue(SaveManager::playerPrefsSaveKey);
    if (!text || !stored.ReadJsonText(*text).read) return {-99};
    return stored.actionDataList;
  }
};

TEST_F(FixtureStoryTest, ASavedStoryResumesAtTheSameStepAfterARestart) {
  SaveManager::SaveData().triggerDataList.emplace_back("FIXTURE_PATH", "1");
  StartStory();
  FramesUntil("story.stall.line2");
  run.Frames(10);  // inside Wait2
  EXPECT_EQ(seen, (std::vector<std::string>{"story.intro", "story.opening", "story.stall.line1", "story.stall.line2"}));
  // The chapter change stored [1] on its own.
  EXPECT_EQ(Stored(), (Path{1}));
  ASSERT_TRUE(SaveManager::SaveGame());
  EXPECT_EQ(Stored(), (Path{1, 1, 3}));

  run.Restart();
  StartStory();
  run.Frames(1);
  EXPECT_TRUE(seen.empty());  // Wait2 runs again from its beginning; nothing before it
  EXPECT_EQ(Platform::AnalyticsService::Recorder()->Lines().front(), "level_start Market Character=CHLOE");
  FramesUntil("story.fork.bold");
  run.Frames(10);  // inside Bold's delay
  ASSERT_TRUE(SaveManager::SaveGame());
  EXPECT_EQ(Stored(), (Path{1, 2, 1, 1}));

  // The recorded branch is taken again even though the flag now says Calm.
  run.Restart();
  SaveManager::SaveData().triggerDataList.at(0).value = "0";
  StartStory();
  FramesUntil("story.harbour");
  EXPECT_EQ(seen, (std::vector<std::string>{"story.fork.bold.after", "story.closing", "story.harbour"}));
  EXPECT_EQ(comingSoon, (std::vector<std::string>{"INFORM_WINDOW_COMING_SOON"}));
  EXPECT_EQ(Stored(), (Path{2, 1}));  // the end of the story saves its own position

  // The progress flag holds the chapter of the last save before it ran.
  bool progress = false;
  for (const auto& t : SaveManager::SaveData().triggerDataList)
    if (t.triggerID == "CurrentCharacterCopmlete") progress = t.value == "1";
  EXPECT_TRUE(progress);
}

}  // namespace
