#pragma once
// The messenger as the story scene holds it: a UI canvas with the UIManager,
// the dialog windows and the game's own chat template (UI/Chat), and a top
// overlay with its animator, and an effect player that notes what it is
// asked to play. Frames of 1/60 s; strings set per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Audio/SFXPlayer.h"
#include "Chat/ChatManeger.h"
#include "Game/Presentation/StoryUiFixture.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Template.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace ChatTest {

// Notes each effect asked for; plays nothing (the fixture has no clips).
class SfxRecorder : public Audio::SFXPlayer {
  PLATFORM_OBJECT(SfxRecorder, Audio::SFXPlayer)

 public:
  void PlayOneShot(std::string_view clipName, float volumeScale) override {
    played.emplace_back(clipName);
    EXPECT_EQ(volumeScale, 1) << clipName;
  }
  // What was asked for since the last call.
  std::vector<std::string> Take() { return std::exchange(played, {}); }

  std::vector<std::string> played;
};

inline constexpr const char* kScene = R"json({
  "name": "ChatFixture",
  "children": [
    { "name": "UI",
      "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UIManager" } ],
      "children": [
        { "name": "Dialogs", "template": "UI/Dialogs" },
        { "name": "Chat", "template": "UI/Chat" } ] },
    { "name": "Top",
      "components": [
        { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 10 }, { "type": "TopManager" },
        { "type": "Animator", "controller": "Animators/TopOverlay" } ],
      "children": [ { "name": "Panel", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" } ] } ] }
  ]
})json";

class Fixture : public StoryUi::Fixture {
 protected:
  Fixture() {
    Persistence::SaveManager::ResetSaveData();
    Platform::Json data;
    EXPECT_TRUE(Platform::ParseJsonText(kScene, "chat fixture", data));
    std::vector<std::unique_ptr<Platform::GameObject>> roots;
    Platform::LoadReport report;
    Platform::DataLoader::BuildScene(data, "ChatFixture", roots, &report);
    EXPECT_EQ(report.errors, 0);
    for (auto& root : roots) Platform::GameObject::AttachToScene(std::move(root), *scene);
    chat = Presentation::UIManager::ChatManeger();
    EXPECT_NE(chat, nullptr);
    Platform::GameObject* effects = Platform::GameObject::Create("SFX");
    effects->AddComponent<Platform::AudioSource>();
    sfx = effects->AddComponent<SfxRecorder>();
  }

  static void Lines(const std::vector<std::pair<std::string, std::string>>& lines) {
    for (const auto& [key, text] : lines) Text::GameStrings::SetString(key, text);
  }
  static Persistence::SaveData& Record() { return Persistence::SaveManager::SaveData(); }
  Chat::OrganizerController* Organizer() const { return chat->Content()->Organizer(); }
  Chat::ChatBottomController* Bottom() const { return chat->Bottom(); }
  Chat::ChatTopController* Top() const { return chat->Top(); }
  // The snapshot's `chat` field.
  static Platform::Json Field() { return Platform::Snapshot::Take()["chat"]; }
  // "WRITER: text" of every message shown, in order.
  static std::vector<std::string> Shown() {
    std::vector<std::string> lines;
    const Platform::Json field = Field();
    for (const auto& message : field["messages"])
      lines.push_back(message["writer"].get<std::string>() + ": " + message["text"].get<std::string>());
    return lines;
  }
  static Persistence::ChatData Group(std::string writer, std::vector<std::string> keys) {
    Persistence::ChatData data;
    data.chatID = writer;
    data.characterID = std::move(writer);
    data.messageKeyList = std::move(keys);
    return data;
  }

  Chat::ChatManeger* chat = nullptr;
  SfxRecorder* sfx = nullptr;
};

}  // namespace ChatTest
