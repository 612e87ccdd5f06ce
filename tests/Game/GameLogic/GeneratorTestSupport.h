#pragma once
// A content folder with the game's step templates and a screenplay, and an
// engine that generates chapters from it as the story scene would: for the
// generator's tests and those of the authoring tool built on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Audio/ActionMusicPlayer.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/LogicCreator.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Resources/Resources.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/ActionChangeDialog.h"
#include "Presentation/ActionCharacterDialog.h"
#include "Presentation/ActionHeaderShow.h"
#include "Presentation/ActionMainCharacterDialog.h"
#include "Presentation/ActionNarrativeDialog.h"
#include "Presentation/ActionNotCharacterDialog.h"
#include "Support/TempDir.h"
#include "Text/GameStrings.h"

namespace GeneratorTest {

namespace fs = std::filesystem;
using GameLogic::LogicCreator;

// The step templates the game's generator uses.
inline constexpr const char* kStepTemplates = "Generator/StepTemplates";

// A content folder with the game's step templates and a CHLOE screenplay.
class ScreenplayContent {
 public:
  explicit ScreenplayContent(const std::string& screenplay) {
    fs::create_directories(content_.Resource("Generator"));
    fs::copy_file(fs::path(STORYGAME_SOURCE_DIR) / "content/Resources/Generator/StepTemplates.prefab.json",
                  content_.Resource("Generator/StepTemplates.prefab.json"));
    content_.WriteResource("Text/Strings_CHLOE_ru.txt", screenplay);
    content_.WriteResource("Text/Strings_ru.txt", "OK = OK\n");
  }
  const fs::path& Root() const { return content_.Root(); }

 private:
  TestSupport::ContentDir content_{"generator"};
};

// An engine reading that content as CHLOE in Russian.
class GeneratorRun {
 public:
  explicit GeneratorRun(const ScreenplayContent& content) {
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
    Platform::Resources::Get().SetContentRoot(content.Root());
    engine_.Scenes().CreateScene("Test");
    Persistence::SaveManager::SaveData().currentCharacterID = 0;
    Persistence::SaveManager::SaveData().language = "ru";
    Text::GameStrings::LoadBaseStrings();
    Text::GameStrings::LoadCharacterStrings();
    templates_ = Platform::Instantiate(kStepTemplates);
  }

  // A chapter generated from startKey to endKey, as the story scene would.
  Platform::GameObject* Chapter(const std::string& startKey, const std::string& endKey) {
    auto* chapter = Platform::GameObject::Create("Chapter1");
    chapter->AddComponent<GameLogic::Chapter>();
    auto* creator = chapter->AddComponent<LogicCreator>();
    creator->startKey = startKey;
    creator->endKey = endKey;
    auto comp = [&]<class T>(Platform::Ref<T>& slot, const char* name) {
      slot = templates_->Find(name)->GetComponent<T>();
    };
    comp(creator->prefabHeader, "prefabHeader");
    creator->prefabProlog = templates_->Find("prefabProlog")->transform();
    comp(creator->prefabMusicPlayer, "prefabMusicPlayer");
    creator->prefabMusicStopper = templates_->Find("prefabMusicStopper");
    comp(creator->prefabMainCharacter, "prefabMainCharacter");
    comp(creator->prefabCharacter, "prefabCharacter");
    comp(creator->prefabNotCharacter, "prefabNotCharacter");
    comp(creator->prefabNarrative, "prefabNarrative");
    comp(creator->prefabChangeBackground, "prefabChangeBackground");
    comp(creator->prefabChangeDialog, "prefabChangeDialog");
    comp(creator->prefabChangeDialog3, "prefabChangeDialog3");
    comp(creator->triggerSplitter, "triggerSplitter");
    comp(creator->actionMGOpener, "actionMGOpener");
    creator->prefabChat = templates_->Find("prefabChat");
    creator->prefabBgFlashBackOn = templates_->Find("prefabBgFlashBackOn");
    creator->prefabBgFlashBackOff = templates_->Find("prefabBgFlashBackOff");
    engine_.Step(1.0f / 60);  // the generator works before its first frame
    EXPECT_TRUE(creator->Generated());
    return chapter;
  }

 private:
  Platform::Engine engine_;
  Platform::GameObject* templates_ = nullptr;
};

// "name name name" of the live children, for compact expectations.
inline std::string Names(const Platform::GameObject* object) {
  std::string names;
  for (const auto& child : object->Children()) {
    if (child->IsDestroying()) continue;
    if (!names.empty()) names += ' ';
    names += child->name();
  }
  return names;
}

}  // namespace GeneratorTest
