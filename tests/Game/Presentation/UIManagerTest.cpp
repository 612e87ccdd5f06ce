/*
 * Drives a UIManager on a canvas object named UI, partly by real taps and partly by its static
 * lookups. The fixture puts one button under the canvas and counts its clicks, so a test sees
 * input blocking as a player would: a tap either raises the count or it does not. The remaining
 * tests compare formatted numbers and look up figures and panels, which they create below the same
 * canvas object. UIManager is reached through its static instance, so a test that destroys the
 * canvas object also ends what the static calls work on.
 */
#include <gtest/gtest.h>

#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/KeptBelowUIManager.h"
#include "Presentation/UIManager.h"

using Platform::GameObject;
using Platform::LogLevel;
using Presentation::UIManager;

namespace {

struct UIManagerTest : StoryUi::Fixture {
  UIManagerTest() {
    root = Canvas("UI");
    ui = root->AddComponent<UIManager>();
    button = Rect("Button", root, {540, 960}, {200, 100})->AddComponent<Platform::Button>();
    button->gameObject()->AddComponent<Platform::Image>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // Compares with the count before the tap, so it can be called repeatedly within one test. The
  // tap goes to the position the button was created at.
  bool TapTakes() {
    const int before = clicks;
    TapAt({540, 960});
    return clicks > before;
  }

  GameObject* root = nullptr;
  UIManager* ui = nullptr;
  Platform::Button* button = nullptr;
  int clicks = 0;
};

}  // namespace

TEST_F(UIManagerTest, BlocksAreCountedAndAnUnbalancedRemoveIsClampedAtZero) {
  ASSERT_EQ(UIManager::Instance(), ui);
  ASSERT_TRUE(TapTakes());

  // Two adds and one remove leave a count of 1, so input must still be blocked. A plain on/off
  // flag would already have let the tap through here.
  ui->AddGlobalInputBlocker();
  ui->AddGlobalInputBlocker();
  ui->RemoveGlobalInputBlocker();
  EXPECT_EQ(ui->globalInputBlockerCounter, 1);
  EXPECT_FALSE(UIManager::IsEventSystemEnabled());
  EXPECT_EQ(Platform::Snapshot::Take()["inputBlocked"], 1);
  EXPECT_FALSE(TapTakes());

  ui->RemoveGlobalInputBlocker();
  EXPECT_TRUE(UIManager::IsEventSystemEnabled());
  EXPECT_TRUE(TapTakes());

  Platform::LogCapture log;
  // The count is already 0. If this call took it to -1, the next add would only bring it back to 0
  // and block nothing, which the end of the test rules out.
  ui->RemoveGlobalInputBlocker();
  EXPECT_TRUE(log.Contains("RemoveGlobalInputBlocker was called without AddGlobalInputBlocker. (/UI)", LogLevel::Error))
      << log.Dump();
  EXPECT_EQ(ui->globalInputBlockerCounter, 0);
  EXPECT_TRUE(UIManager::IsEventSystemEnabled());
  EXPECT_TRUE(TapTakes());
  // After a clamp, one add blocks again.
  ui->AddGlobalInputBlocker();
  EXPECT_FALSE(TapTakes());
}

TEST_F(UIManagerTest, BlocksHeldByAStorySceneEndWithIt) {
  ui->AddGlobalInputBlocker();
  Platform::Destroy(root);
  // The frame lets the destruction take place before the event system, which outlives the manager,
  // is checked.
  Frames(1);
  EXPECT_EQ(UIManager::Instance(), nullptr);
  EXPECT_TRUE(Platform::EventSystem::Get().enabled());
  EXPECT_EQ(Platform::Snapshot::Take()["inputBlocked"], 0);
}

TEST_F(UIManagerTest, GroupedNumbersUseSingleSpaces) {
  // Groups are formed from the right, so 1234567 gives 1, 234 and 567. The minus sign stays with
  // the first group and takes no space, and 2147483647 is the largest 32-bit int.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1 000"},
      {1234567, "1 234 567"},
      {-1000, "-1 000"},
      {-5, "-5"},
      {2147483647, "2 147 483 647"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(UIManager::FormatGroupedNumber(number), text) << number;
}

TEST_F(UIManagerTest, TheFigurePoolKeepsTheFirstFigureOfAnID) {
  auto* first = Rect("Chloe", root, {0, 0}, {10, 10})->AddComponent<Platform::Image>();
  auto* second = Rect("Chloe2", root, {0, 0}, {10, 10})->AddComponent<Platform::Image>();
  Platform::LogCapture log;
  UIManager::AddCharacter("CHLOE", first);
  UIManager::AddCharacter("CHLOE", second);
  EXPECT_TRUE(log.Contains("Character CHLOE already exists.", LogLevel::Error)) << log.Dump();
  EXPECT_EQ(UIManager::GetCharacter<Platform::Image>("CHLOE"), first);

  EXPECT_EQ(UIManager::GetCharacter<Platform::Image>("MAX"), nullptr);
  EXPECT_TRUE(log.Contains("Character MAX is not in the figure pool", LogLevel::Error)) << log.Dump();
}

TEST_F(UIManagerTest, StoryPanelsAreFoundBelowTheRootByTheirClass) {
  // The last argument creates the panel inactive. The lookups take the class as a template
  // parameter, so a CanvasGroup can stand in for the real chat class.
  GameObject* panels = Rect("Chat", root, {540, 960}, {1080, 1920}, false);
  auto* chatStandIn = panels->AddComponent<Platform::CanvasGroup>();
  EXPECT_EQ(UIManager::ChatManeger<Platform::CanvasGroup>(), chatStandIn);  // inactive ones too
  EXPECT_EQ(UIManager::DiaryWindow<Platform::Text>(), nullptr);
  EXPECT_EQ(UIManager::MGWindow<Platform::CanvasGroup>(), nullptr);  // no window manager
}

// The snapshot fields keep the panel found last; a panel that moved away
// from the UIManager or was destroyed must not be handed out again.
TEST_F(UIManagerTest, AKeptPanelIsHandedOutOnlyWhileItLivesBelowTheUIManager) {
  using Presentation::DialogsManeger;
  // The lambda holds nothing itself, so whatever is remembered between calls is kept by
  // KeptBelowUIManager.
  auto kept = [] {
    return Presentation::KeptBelowUIManager<DialogsManeger>(&UIManager::DialogsManeger<DialogsManeger>);
  };
  EXPECT_EQ(kept(), nullptr);

  GameObject* panel = GameObject::Create("Dialogs", root->transform());
  auto* dialogs = panel->AddComponent<DialogsManeger>();
  EXPECT_EQ(kept(), dialogs);
  EXPECT_EQ(kept(), dialogs);

  GameObject* elsewhere = GameObject::Create("Elsewhere");
  // The panel is still alive here and only its parent has changed, so a check for a destroyed
  // object would not be enough.
  panel->transform()->SetParent(elsewhere->transform());
  EXPECT_EQ(kept(), nullptr);

  panel->transform()->SetParent(root->transform());
  EXPECT_EQ(kept(), dialogs);
  Platform::DestroyImmediate(panel);
  EXPECT_EQ(kept(), nullptr);

  // The null result just before must not stick: a panel created later has to be found.
  auto* second = GameObject::Create("Dialogs2", root->transform())->AddComponent<DialogsManeger>();
  EXPECT_EQ(kept(), second);
}
