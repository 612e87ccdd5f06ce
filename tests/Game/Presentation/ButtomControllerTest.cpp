/*
 * Tests the bottom bar of the story UI: opening by a tap on the hot zone, closing by the catcher,
 * and its buttons. The fixture builds the UI by hand, and the tests step it by frames, since
 * IsVisible(), the panel's height and the catcher change at different moments of the 12-frame
 * slides. A closing bar, an open window and the message animation each keep Show() from working,
 * so a test must let them run out before it can open the bar again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Presentation/ButtomController.h"
#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "Presentation/TopManager.h"
#include "Presentation/UIManager.h"
#include "SceneFlow/SceneLoader.h"
#include "Windows/InformWindow.h"
#include "Windows/WindowManager.h"

using Platform::GameObject;
using Platform::LogLevel;
using Presentation::ButtomController;

namespace {

struct BottomBarTest : StoryUi::Fixture {
  BottomBarTest() {
    GameObject* root = Canvas("UI");
    ui = root->AddComponent<Presentation::UIManager>();

    GameObject* zone = Rect("Buttom", root, {540, 60}, {1080, 120}, false);
    hotZone = zone->AddComponent<Platform::Image>();
    bar = zone->AddComponent<ButtomController>();
    panel = Rect("Panel", zone, {540, 60}, {1080, 120});
    panel->AddComponent<Platform::Image>();
    GameObject* overObject = Rect("Over", root, {540, 1200}, {1080, 1400});
    overObject->AddComponent<Platform::Image>();
    auto* over = overObject->AddComponent<Platform::Button>();
    overObject->SetActive(false);
    message = Rect("Message", root, {900, 200}, {200, 100}, false);
    Animate(message, "Animators/BottomBar");

    bar->MoveAnchor = panel->transform();
    bar->over = over;
    bar->messageAnimation = message->GetComponent<Platform::Animator>();
    Platform::Ref<ButtomController> self(bar);
    // The catcher's click reaches the bar through this listener; without it a tap beside the open
    // bar would close nothing.
    over->onClick.AddListener([self] { self->OnPressOver(); });
    ui->buttomController = bar;
    // Switched on last, when the references above are set, so nothing the bar does on waking can
    // meet a null one.
    zone->SetActive(true);

    GameObject* windowsRoot = Rect("Windows", Canvas("WindowsCanvas", 20), {540, 960}, {1080, 1920});
    manager = windowsRoot->AddComponent<Windows::WindowManager>();
    // The one window the fixture makes. The button test depends on the diary, options and debug
    // windows being absent.
    inform = MakeWindow<Windows::InformWindow>(windowsRoot, "InformWindow");
    inform->text = Rect("Text", inform->gameObject(), {400, 300}, {700, 400})->AddComponent<Platform::Text>();
  }
  // The scene-switch fade, hidden.
  Platform::Image* SceneFade() {
    GameObject* fadeCanvas = Canvas("Fade", 50);
    auto* fadeManager = fadeCanvas->AddComponent<Presentation::FadeManager>();
    GameObject* fadeObject = Rect("SceneFade", fadeCanvas, {540, 960}, {1080, 1920});
    auto* image = fadeObject->AddComponent<Platform::Image>();
    fadeManager->fadeController = fadeObject->AddComponent<Presentation::FadeController>();
    fadeManager->fadeController->Hide();
    return image;
  }
  float PanelY() const { return panel->transform()->localPosition().y; }
  bool OverShown() const { return bar->over->gameObject()->activeSelf(); }

  Presentation::UIManager* ui = nullptr;
  Platform::Image* hotZone = nullptr;
  ButtomController* bar = nullptr;
  GameObject* panel = nullptr;
  GameObject* message = nullptr;
  Windows::WindowManager* manager = nullptr;
  Windows::InformWindow* inform = nullptr;
};

}  // namespace

TEST_F(BottomBarTest, ATapOnTheHotZoneSlidesThePanelUpAndThenShowsTheCatcher) {
  EXPECT_FALSE(bar->IsVisible());  // put away when created
  Tap(bar->gameObject());
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_FALSE(hotZone->raycastTarget());
  EXPECT_FALSE(OverShown());
  Frames(12);  // 0.2 s
  EXPECT_FLOAT_EQ(PanelY(), 150);
  EXPECT_TRUE(OverShown());

  TapAt({540, 1200});  // the catcher closes it
  EXPECT_FALSE(OverShown());
  Frames(11);
  // IsVisible() turns false with the end of the closing slide, in the same frame in which the
  // panel is back at 0 and the hot zone takes taps again.
  EXPECT_TRUE(bar->IsVisible());  // still sliding down
  Frames(1);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_TRUE(hotZone->raycastTarget());
}

TEST_F(BottomBarTest, HideDuringTheOpeningSlideStopsItAndTheCatcherNeverShows) {
  bar->Show();
  Frames(5);
  const float partway = PanelY();
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, 150);
  // Hide() has to stop the opening slide, because the catcher comes up when that slide ends. Left
  // running, it would put the catcher over a closed bar.
  bar->Hide();
  EXPECT_FALSE(bar->ShowTween().IsActive());
  bar->Show();  // while closing: nothing
  // Longer than a closing and an opening slide together (12 + 12 frames), so a late effect of
  // either would show.
  Frames(30);
  EXPECT_FALSE(OverShown());
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_TRUE(hotZone->raycastTarget());
}

TEST_F(BottomBarTest, ShowDoesNothingWhileAWindowOrTheMessageAnimationIsUp) {
  inform->Open("Hello");
  bar->Show();
  EXPECT_FALSE(bar->IsVisible());
  inform->Close();
  Frames(20);
  // Makes sure the window is gone, so that the refusal below can only come from the message
  // animation.
  ASSERT_FALSE(Windows::WindowManager::IsOpenAnyWindow());

  bar->ShowMessageAnimation();
  EXPECT_TRUE(bar->IsVisibleMessageAnimation());
  bar->Show();
  EXPECT_FALSE(bar->IsVisible());

  // The message animation closes itself; then the bar opens again.
  Frames(20);
  bar->HideMessageAnimation();
  Frames(20);
  EXPECT_FALSE(bar->IsVisibleMessageAnimation());
  bar->Show();
  EXPECT_TRUE(bar->IsVisible());
}

TEST_F(BottomBarTest, OpeningAWindowPutsTheBarAway) {
  bar->Show();
  Frames(12);
  ASSERT_TRUE(OverShown());
  inform->Open("Hello");
  // The catcher goes at once, not after the slide, so it can't take taps while the window is open.
  EXPECT_FALSE(OverShown());
  Frames(12);
  EXPECT_FALSE(bar->IsVisible());
}

TEST_F(BottomBarTest, ButtonsWhoseTargetsAreMissingSaySoAndCloseTheBar) {
  struct Case {
    const char* button;
    void (ButtomController::*press)();
    const char* logged;
  };
  const Case cases[] = {
      {"chat", &ButtomController::OnButtonChat,
       "The chat cannot be opened: there is no ChatManeger in the loaded scenes"},
      {"diary", &ButtomController::OnButtonDiary,
       "The diary cannot be opened: there is no DiaryWindow in the loaded scenes"},
      {"options", &ButtomController::OnButtonSetting,
       "The options cannot be opened: the window manager has no OptionsWindow"},
  };
  for (const Case& c : cases) {
    bar->Show();
    Frames(12);
    // A new capture for each case, so a message from an earlier button can't satisfy the check.
    Platform::LogCapture log;
    // Not (bar->*c.press)(): there GCC 12's vptr check reads the fixture's base pointer from a temporary
    // it sets only on the virtual-function branch, so the sanitizer build reports a bad vptr.
    std::invoke(c.press, bar);
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.button << "\n" << log.Dump();
    Frames(12);
    EXPECT_FALSE(bar->IsVisible()) << c.button;
  }

  Platform::LogCapture log;
  ui->OnDebugButtonClick();
  EXPECT_TRUE(log.Contains("the window manager has no DebugWindow", LogLevel::Error)) << log.Dump();
}

TEST_F(BottomBarTest, ReturnFadesTheSceneOutThenLoadsTheMainMenu) {
  Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  std::vector<std::string> asked;
  // Notes which scene is asked for and returns false without building one, so the request can be
  // checked without a main menu.
  engine.Scenes().SetSceneBuilder([&asked](const std::string& name, std::vector<std::unique_ptr<GameObject>>&) {
    asked.push_back(name);
    return false;
  });
  Platform::Image* fade = SceneFade();

  // Without a scene loader the fade still runs, and the missing loader is reported.
  {
    Platform::LogCapture log;
    bar->OnButtonReturn();
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    Frames(29);
    // The missing loader is reported only when the fade has ended: no error in the first 29
    // frames, then one by the 30th (0.5 s).
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
    Frames(1);
    EXPECT_FLOAT_EQ(fade->alpha(), 1);
    EXPECT_TRUE(
        log.Contains("SceneLoader.LoadMainMenu(): there is no scene loader in the loaded scenes", LogLevel::Error))
        << log.Dump();
  }

  GameObject::Create("Game")->AddComponent<SceneFlow::SceneLoader>();
  bar->OnButtonReturn();
  Frames(29);
  EXPECT_TRUE(asked.empty());
  Frames(1);
  // Comparing the whole list also proves that the menu was asked for once, though OnButtonReturn()
  // ran twice; the first call had no loader to ask.
  EXPECT_EQ(asked, std::vector<std::string>{"MainMenu"});
}
