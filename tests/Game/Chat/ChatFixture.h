#pragma once
// The messenger as the story scene holds it: a UI canvas with the UIManager,
// the dialog windows and the game's own chat template (UI/Chat), and a top
// overlay with its animator. Frames of 1/60 s; strings set per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Chat/ChatManeger.h"
#include "Game/Presentation/StoryUiFixture.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Template.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace ChatTest {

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
};

}  // namespace ChatTest
