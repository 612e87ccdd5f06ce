/*
 * Tests that a CharacterLogicLoader puts the current character's story under its own object,
 * copied from the template named after that character. The fixture points the resources at a test
 * content folder and registers a scene builder, so a test chooses the character first and then
 * loads the scene. The copy is expected as soon as the load returns; the chapter it starts is
 * checked one frame later. The other cases cover a template that cannot be loaded, a root that
 * already has a child, and the template name itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameLogic/ChapterManager.h"
#include "GameLogic/CharacterLogicLoader.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Template.h"
#include "Platform/Messages/NamedEvents.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AnalyticsService.h"
#include "StoryTestSupport.h"

using namespace GameLogic;
using namespace StoryTest;
using Persistence::SaveManager;

namespace {

// The story root as the story scene authors it: an empty object with the
// loader, read from data.
const char* const kStoryScene = R"({
  "name": "Life",
  "children": [ { "name": "StoryRoot", "components": [ { "type": "CharacterLogicLoader" } ] } ]
})";

class CharacterLogicLoaderTest : public ::testing::Test {
 protected:
  StoryRun run;
  bool introSeen = false;

  void SetUp() override {
    Platform::Resources::Get().SetContentRoot(std::filesystem::path(STORYGAME_TESTS_DIR) / "fixtures/story");
    Platform::NamedEvents::Get().AddListener("story.intro", [this] { introSeen = true; });
    // Builds only the scene named Life; another name, or text that does not parse, returns false
    // and leaves the roots untouched.
    run.Engine().Scenes().SetSceneBuilder([](const std::string& name, auto& roots) {
      if (name != "Life") return false;
      Platform::Json scene;
      if (!Platform::ParseJsonText(kStoryScene, name, scene)) return false;
      Platform::DataLoader::BuildScene(scene, name, roots);
      return true;
    });
  }
  // Gives null both when the scene does not load and when it has no StoryRoot, so callers assert
  // on the result before using it.
  Platform::GameObject* LoadStoryScene() {
    Platform::Scene* scene = run.Engine().Scenes().LoadSceneNow("Life");
    return scene ? scene->FindRoot("StoryRoot") : nullptr;
  }
};

TEST_F(CharacterLogicLoaderTest, CopiesTheCurrentCharactersStoryAndItsChapterManagerStarts) {
  // Has to be set before the load, because the loader picks its template while the scene is being
  // loaded.
  SaveManager::SaveData().currentCharacterID = 0;  // CHLOE
  Platform::LogCapture log;
  Platform::GameObject* root = LoadStoryScene();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->childCount(), 1u);
  Platform::GameObject* story = root->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(story->name(), "Story");  // the root of CharactersLogic/CHLOE
  ASSERT_NE(story->GetComponent<ChapterManager>(), nullptr);

  run.Frames(1);
  EXPECT_EQ(ChapterManager::Instance(), story->GetComponent<ChapterManager>());
  ASSERT_NE(ChapterManager::Instance()->CurrentChapter(), nullptr);
  EXPECT_EQ(ChapterManager::Instance()->CurrentChapter()->gameObject()->name(), "Arrival");
  EXPECT_TRUE(introSeen);
  EXPECT_EQ(Platform::AnalyticsService::Recorder()->Lines().front(), "level_start Arrival Character=CHLOE");
  EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0) << log.Dump();
}

TEST_F(CharacterLogicLoaderTest, AnotherCharacterAsksForItsOwnStoryAndAMissingOneIsReported) {
  SaveManager::SaveData().currentCharacterID = 1;  // PARRY: not in the fixture
  Platform::LogCapture log;
  Platform::GameObject* root = LoadStoryScene();
  ASSERT_NE(root, nullptr);
  // No frame has run yet: the failed copy leaves the root empty and is reported during the load
  // itself.
  EXPECT_EQ(root->childCount(), 0u);
  EXPECT_TRUE(
      log.Contains("CharacterLogicLoader at /StoryRoot: the story template CharactersLogic/PARRY could not be loaded",
                   Platform::LogLevel::Error))
      << log.Dump();
  run.Frames(2);  // the scene goes on without a story
  EXPECT_FALSE(introSeen);
}

TEST_F(CharacterLogicLoaderTest, AStoryPlacedByHandIsLeftAlone) {
  Platform::LogCapture log;
  auto* root = Node("StoryRoot");
  // The child has to be there before the loader is added, since the loader copies nothing under a
  // root that already has one.
  Node("HandMade", root);
  root->AddComponent<CharacterLogicLoader>();
  ASSERT_EQ(root->childCount(), 1u);
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "HandMade");
  EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0) << log.Dump();
}

TEST(CharacterLogicLoaderName, FillsTheCharacterIntoTheTemplateName) {
  EXPECT_EQ(CharacterLogicLoader::TemplateName("OLIVIA"), "CharactersLogic/OLIVIA");
}

}  // namespace
