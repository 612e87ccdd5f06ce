#pragma once
// The story UI that dialog tests run against, built in the current engine
// from scene data the way the story scene includes it: a UI canvas with the
// UIManager, the figure pool and the dialog windows from the game's own
// templates, a bottom bar, a top overlay with a coin counter whose button
// counts its clicks, and a window manager. Header-only, so the story
// engine's tests use it too.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Economy/CashDisplayPanelController.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Template.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIQueries.h"
#include "Presentation/ButtomController.h"
#include "Presentation/CharacterDialogWindowController.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/DoubleCharacterDialogWindowController.h"
#include "Presentation/MainDialogWindowController.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"
#include "Windows/WindowManager.h"

namespace DialogTest {

inline constexpr const char* kUiScene = R"json({
  "name": "DialogFixture",
  "children": [
    { "name": "UI",
      "components": [
        { "type": "RectTransform" }, { "type": "Canvas" },
        { "type": "UIManager", "poolCharactersAnchor": "Pool", "buttomController": "Buttom" } ],
      "children": [
        { "name": "Pool", "template": "UI/CharacterPool" },
        { "name": "Dialogs", "template": "UI/Dialogs" },
        { "name": "Buttom",
          "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 120] },
            { "type": "Image" },
            { "type": "ButtomController", "MoveAnchor": "Panel", "over": "Over" } ],
          "children": [
            { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [1080, 150] } ] },
            { "name": "Over", "active": false,
              "components": [ { "type": "RectTransform", "sizeDelta": [10, 10] }, { "type": "Image" }, { "type": "Button" } ] } ] } ] },
    { "name": "Top",
      "components": [
        { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 10 },
        { "type": "TopManager", "cashDisplayPanelController": "Coins" } ],
      "children": [
        { "name": "Coins",
          "components": [
            { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [300, 104] },
            { "type": "Image" }, { "type": "Button" },
            { "type": "CashDisplayPanelController", "flyPrefab": "Overlay/CoinFly", "textCounterDisplay": ".:TextCounterDisplay" },
            { "type": "TextCounterDisplay", "textCounter": "Count:Text", "delay": 0 } ],
          "children": [ { "name": "Count", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "0" } ] } ] } ] },
    { "name": "Windows",
      "components": [ { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 20 }, { "type": "WindowManager" } ] }
  ]
})json";

struct DialogUi {
  Presentation::UIManager* ui = nullptr;
  Presentation::DialogsManeger* dialogs = nullptr;
  Presentation::DialogWindowController* narrative = nullptr;
  Presentation::MainDialogWindowController* main = nullptr;
  Presentation::DoubleCharacterDialogWindowController* character = nullptr;
  Presentation::CharacterDialogWindowController* notCharacter = nullptr;
  Economy::CashDisplayPanelController* coins = nullptr;
  Presentation::ButtomController* bar = nullptr;
  Windows::WindowManager* windows = nullptr;
  // Clicks of the coin counter's own button.
  std::shared_ptr<int> coinButtonClicks = std::make_shared<int>(0);

  int Blocks() const { return ui->globalInputBlockerCounter; }
  Platform::GameObject* Figure(const std::string& id) const {
    auto* figure = Presentation::UIManager::GetCharacter(id);
    return figure ? figure->gameObject() : nullptr;
  }
  Platform::GameObject* Button(int index) const {
    return main->changeButtons[static_cast<size_t>(index)]->gameObject();
  }
};

// Builds the UI into the active scene of the current engine.
inline DialogUi BuildDialogUi() {
  Platform::Json data;
  EXPECT_TRUE(Platform::ParseJsonText(kUiScene, "dialog fixture", data));
  std::vector<std::unique_ptr<Platform::GameObject>> roots;
  Platform::LoadReport report;
  Platform::DataLoader::BuildScene(data, "DialogFixture", roots, &report);
  EXPECT_EQ(report.errors, 0);
  Platform::Scene* scene = Platform::SceneManager::Get().GetActiveScene();
  for (auto& root : roots) Platform::GameObject::AttachToScene(std::move(root), *scene);

  DialogUi ui;
  ui.ui = Presentation::UIManager::Instance();
  ui.dialogs = Presentation::UIManager::DialogsManeger();
  EXPECT_NE(ui.dialogs, nullptr);
  if (!ui.dialogs) return ui;
  ui.narrative = ui.dialogs->NarrativeWindow();
  ui.main = ui.dialogs->MainCharacterWindow();
  ui.character = dynamic_cast<Presentation::DoubleCharacterDialogWindowController*>(ui.dialogs->CharacterWindow());
  ui.notCharacter = ui.dialogs->NotCharacterWindow();
  EXPECT_TRUE(ui.narrative && ui.main && ui.character && ui.notCharacter);
  ui.coins = Presentation::UIManager::CashDisplayPanelController();
  ui.bar = Presentation::UIManager::Buttom();
  ui.windows = Windows::WindowManager::Instance();
  std::shared_ptr<int> clicks = ui.coinButtonClicks;
  ui.coins->GetComponent<Platform::Button>()->onClick.AddListener([clicks] { ++*clicks; });
  return ui;
}

inline void Frames(int n) { Platform::Engine::Current().Run(n, 1.0f / 60.0f); }
inline void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

// A tap low on the screen, where the dialog frame lies and no choice button.
inline void TapDialog() {
  Platform::EventSystem::Get().Tap({540, 300});
  Frames(1);
}
inline void TapObject(const Platform::GameObject* object) {
  auto center = Platform::UIQueries::CenterOf(*object);
  ASSERT_TRUE(center.has_value()) << object->Path();
  Platform::EventSystem::Get().Tap(*center);
  Frames(1);
}

// Lines of the fixture story, as the string tables carry them.
inline void Lines(const std::vector<std::pair<std::string, std::string>>& lines) {
  for (const auto& [key, text] : lines) Text::GameStrings::SetString(key, text);
}

}  // namespace DialogTest
