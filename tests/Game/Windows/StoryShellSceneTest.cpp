/*
 * Loads a story scene from a JSON file and plays it with taps and stepped frames. The fixture's
 * constructor reads the file, hands the roots to the scene, runs a frame and keeps the outcome in
 * fields for the tests to judge. From there the tests reach the pieces through the window manager
 * and the UI manager, and check them by tapping, by snapshots and by the captured log. The last
 * test unloads the scene in a busy state to see what stays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/UI/Text.h"
#include "Presentation/BlackBarController.h"
#include "Presentation/ButtomController.h"
#include "Presentation/UIManager.h"
#include "Windows/InformWindow.h"
#include "Windows/LoadAnimationWindow.h"
#include "Windows/WindowManager.h"

using Platform::GameObject;
using Platform::LogLevel;

namespace {

// The story scene's shell as data: UI root with the bottom bar, the top
// overlay, and the windows with their dim overlay.
struct StoryShellTest : StoryUi::Fixture {
  // The results go into fields because gtest's ASSERT macros return from the function they stand
  // in, so they cannot be used in a constructor. The manager is looked up last, once the roots are
  // attached and a frame has run.
  StoryShellTest() {
    std::vector<std::unique_ptr<GameObject>> roots;
    Platform::LoadReport report;
    const auto file = std::filesystem::path(STORYGAME_TESTS_DIR) / "fixtures/story-shell/StoryShell.scene.json";
    loaded = Platform::DataLoader::LoadSceneFile(file, roots, &report);
    errors = report.errors;
    for (auto& root : roots) GameObject::AttachToScene(std::move(root), *scene);
    Frames(1);
    manager = Windows::WindowManager::Instance();
  }
  // Returns the first hit in root order, or nullptr when no root has the path, so the paths in the
  // tests must match the object names in the scene file.
  GameObject* Find(const char* path) const {
    for (GameObject* root : scene->GetRootGameObjects())
      if (GameObject* found = root->Find(path)) return found;
    return nullptr;
  }

  // A member, so it is already capturing when the constructor body loads the scene.
  Platform::LogCapture log;
  bool loaded = false;
  int errors = 0;
  Windows::WindowManager* manager = nullptr;
};

}  // namespace

TEST_F(StoryShellTest, LoadsWithoutErrorsAndWiresEveryPiece) {
  ASSERT_TRUE(loaded);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager->Get<Windows::InformWindow>(), nullptr);
  EXPECT_NE(manager->Get<Windows::LoadAnimationWindow>(), nullptr);
  ASSERT_NE(Presentation::UIManager::Buttom(), nullptr);
  EXPECT_FALSE(Presentation::UIManager::Buttom()->IsVisible());
  EXPECT_NE(Presentation::UIManager::Fade(), nullptr);
  EXPECT_NE(Presentation::UIManager::Header(), nullptr);
  EXPECT_NE(Presentation::UIManager::TopClickObject(), nullptr);
  EXPECT_NE(Presentation::UIManager::ModalMessagePrefabParent(), nullptr);
  EXPECT_NE(Presentation::UIManager::PoolCharactersAnchor(), nullptr);

  Presentation::BlackBarController* bar = Presentation::UIManager::BlackBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsVisible());
  bar->Show("Meanwhile");
  Seconds(0.5f);
  EXPECT_TRUE(bar->IsVisible());
}

TEST_F(StoryShellTest, AnInformationWindowClosesOnATapOfTheDimOverlay) {
  Windows::InformWindow* inform = manager->Get<Windows::InformWindow>();
  inform->Open("Your progress is saved");
  Seconds(0.5f);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(Platform::Snapshot::Take()["inform"],
            (Platform::Json{{"text", "Your progress is saved"}, {"button", nullptr}}));
  EXPECT_EQ(Platform::Snapshot::Take()["windows"], (Platform::Json{"InformWindow"}));
  TapAt({540, 960});  // on the window itself: nothing
  Seconds(0.5f);
  EXPECT_TRUE(inform->IsOpened());

  TapAt({540, 200});
  Seconds(0.5f);
  EXPECT_FALSE(inform->IsOpened());
  // Find has to return inactive objects too, as the overlay is expected to be switched off here.
  EXPECT_FALSE(Find("Dim")->activeSelf());
  EXPECT_EQ(Platform::Snapshot::Take()["inform"], nullptr);
  EXPECT_EQ(Platform::Snapshot::Take()["windows"], Platform::Json::array());
}

TEST_F(StoryShellTest, TheWindowsCloseButtonAndTheBottomBarButtonsWorkThroughTaps) {
  Windows::InformWindow* inform = manager->Get<Windows::InformWindow>();
  inform->Open("Hello");
  Seconds(0.5f);
  Tap(Find("InformWindow/Close"));
  Seconds(0.5f);
  EXPECT_FALSE(inform->IsOpened());

  Tap(Find("Buttom"));
  Seconds(0.5f);
  ASSERT_TRUE(Presentation::UIManager::Buttom()->IsVisible());
  Tap(Find("Buttom/Panel/Options"));
  // This scene has no OptionsWindow, so the error itself shows that the tap got through the button
  // to the window manager.
  EXPECT_TRUE(log.Contains("The options cannot be opened: the window manager has no OptionsWindow", LogLevel::Error))
      << log.Dump();
  Seconds(0.5f);
  EXPECT_FALSE(Presentation::UIManager::Buttom()->IsVisible());
}

TEST_F(StoryShellTest, LeavingTheSceneWithAWindowOpenAndInputBlockedLeavesNothingBehind) {
  manager->Get<Windows::InformWindow>()->Open("Bye");
  manager->Get<Windows::LoadAnimationWindow>()->Open();
  Presentation::UIManager::Instance()->AddGlobalInputBlocker();
  Frames(5);
  engine.Scenes().UnloadScene("Test");
  Frames(1);
  EXPECT_EQ(Windows::WindowManager::Instance(), nullptr);
  EXPECT_EQ(Presentation::UIManager::Instance(), nullptr);
  // The event system is not part of the scene, so a block left on it would outlast the unloading.
  EXPECT_TRUE(Platform::EventSystem::Get().enabled());
  Seconds(1);  // the loading window's pending calls find nothing
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}
