/*
 * Builds the top overlay in code, with its sliding black bar, full-screen tap catcher and a panel
 * that the overlay's animator fades, and checks each piece both directly and through the static
 * accessors of UIManager. The pieces must be assigned to TopManager's fields, as UIManager finds
 * them through the loaded TopManager. Animations are driven by triggers and need frames to run, so
 * visibility and positions are checked after about 20 frames. The final test also shows that the
 * scene-switch fade belongs to a separate manager and that the accessors return null once the
 * overlay is destroyed.
 */
#include <gtest/gtest.h>

#include "Economy/CashDisplayPanelController.h"
#include "Economy/KeyDisplayPanelController.h"
#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/UI/Text.h"
#include "Presentation/BlackBarController.h"
#include "Presentation/ClickController.h"
#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "Presentation/HeaderController.h"
#include "Presentation/TopManager.h"
#include "Presentation/UIManager.h"

using Platform::GameObject;
using Presentation::TopManager;
using Presentation::UIManager;

namespace {

struct OverlayTest : StoryUi::Fixture {
  OverlayTest() {
    top = Canvas("Top", 10);
    topManager = top->AddComponent<TopManager>();
    panel = Rect("Panel", top, {540, 1850}, {1080, 140});
    panel->AddComponent<Platform::CanvasGroup>();
    // The animator sits on the canvas object, while the alpha it drives is that of the CanvasGroup
    // on the child panel.
    topAnimator = Animate(top, "Animators/TopOverlay");

    // The bar hangs from a strip at the top edge; its anchors sit at the
    // strip's pivot, so its local y is its anchored y.
    GameObject* strip = Rect("BlackBar", top, {540, 1920}, {1080, 10});
    GameObject* bar = Rect("Bar", strip, {0, 0}, {1080, 160});
    auto* rt = static_cast<Platform::RectTransform*>(bar->transform());
    // Rect anchors to the parent's bottom-left corner, so the anchors and the pivot are replaced
    // here. With the pivot on the bar's bottom edge, local y 0 puts the whole bar above the strip.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    bar->AddComponent<Platform::Image>();
    blackBar = bar->AddComponent<Presentation::BlackBarController>();
    barLabel = Rect("Label", bar, {540, 80}, {1000, 120})->AddComponent<Platform::Text>();
    barAnimator = Animate(strip, "Animators/BlackBar");

    GameObject* catcher = Rect("TapCatcher", top, {540, 960}, {1080, 1920});
    catcher->AddComponent<Platform::Image>();
    click = catcher->AddComponent<Presentation::ClickController>();
    // The catcher covers the whole screen, so it starts hidden and takes taps only after Show.
    click->Hide();

    topManager->blackBarController = blackBar;
    topManager->topClickObject = click;
  }
  float BarY() const { return blackBar->transform()->localPosition().y; }

  GameObject* top = nullptr;
  GameObject* panel = nullptr;
  TopManager* topManager = nullptr;
  Platform::Animator* topAnimator = nullptr;
  Platform::Animator* barAnimator = nullptr;
  Presentation::BlackBarController* blackBar = nullptr;
  Platform::Text* barLabel = nullptr;
  Presentation::ClickController* click = nullptr;
};

}  // namespace

TEST_F(OverlayTest, TheBlackBarSlidesInOnceAndASecondShowOnlyChangesTheText) {
  Frames(1);
  EXPECT_FALSE(blackBar->IsVisible());
  blackBar->Show("The next morning");
  EXPECT_EQ(barLabel->text(), "The next morning");
  Frames(20);
  EXPECT_TRUE(blackBar->IsVisible());
  // The bar is 160 high and hangs from y 1920. At 0 it spans 1920 to 2080, above the screen; at
  // -160 it spans 1760 to 1920, just inside the top edge.
  EXPECT_FLOAT_EQ(BarY(), -160);
  EXPECT_TRUE(barAnimator->IsInState("Shown"));

  blackBar->Show("Later that day");
  EXPECT_EQ(barLabel->text(), "Later that day");
  // A trigger set while the bar is already shown would stay pending and could open the bar again
  // after the next Hide. The same holds for Close on a hidden bar below.
  EXPECT_FALSE(barAnimator->IsTriggerSet("Open"));

  blackBar->Hide();
  Frames(20);
  EXPECT_FALSE(blackBar->IsVisible());
  EXPECT_FLOAT_EQ(BarY(), 0);
  blackBar->Hide();
  EXPECT_FALSE(barAnimator->IsTriggerSet("Close"));
}

TEST_F(OverlayTest, TheTapCatcherRunsItsHandlersOnlyWhileShown) {
  int taps = 0;
  Platform::EventToken token = click->ClickObject().Add([&taps] { ++taps; });
  TapAt({540, 400});
  EXPECT_EQ(taps, 0);
  click->Show();
  TapAt({540, 400});
  EXPECT_EQ(taps, 1);
  // The token returned by Add identifies the handler, and removing it leaves the catcher shown but
  // without anything to run.
  click->ClickObject().Remove(token);
  TapAt({540, 400});  // no handler: nothing runs, nothing fails
  EXPECT_EQ(taps, 1);
}

TEST_F(OverlayTest, TheTopOverlayStepsAsideForFullScreenPanelsAndComesBack) {
  Frames(1);
  auto alpha = [this] { return panel->GetComponent<Platform::CanvasGroup>()->alpha(); };
  EXPECT_FLOAT_EQ(alpha(), 1);
  topManager->SetTrigger(TopManager::topOpenTrigger);
  Frames(19);
  EXPECT_TRUE(topAnimator->IsInState("Away"));
  EXPECT_FLOAT_EQ(alpha(), 0);
  topManager->SetTrigger(TopManager::topCloseTrigger);
  Frames(19);
  EXPECT_TRUE(topAnimator->IsInState("Shown"));
  EXPECT_FLOAT_EQ(alpha(), 1);
  // Hiding needs a single frame, where stepping aside and coming back are given 19.
  topManager->SetTrigger(TopManager::hideTrigger);
  Frames(1);
  EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(OverlayTest, StoryStepsReachTheOverlayThroughTheUIManager) {
  GameObject* uiRoot = Canvas("UI");
  // No UIManager component exists yet at this point, so the static accessor must work from
  // TopManager alone.
  EXPECT_EQ(UIManager::BlackBar(), blackBar);  // the overlay alone is enough for its pieces
  uiRoot->AddComponent<UIManager>();

  auto* storyFade = Rect("StoryFade", top, {540, 960}, {1080, 1920})->AddComponent<Presentation::FadeController>();
  auto* header = Rect("Header", top, {540, 1500}, {900, 200})->AddComponent<Presentation::HeaderController>();
  Platform::Transform* modal = Rect("Modal", top, {540, 960}, {1080, 1920})->transform();
  topManager->fadeController = storyFade;
  topManager->headerController = header;
  topManager->modalMessagePrefabParent = modal;

  EXPECT_EQ(UIManager::Fade(), storyFade);
  EXPECT_EQ(UIManager::Header(), header);
  EXPECT_EQ(UIManager::TopClickObject(), click);
  EXPECT_EQ(UIManager::ModalMessagePrefabParent(), modal);
  // Pieces that nobody has assigned come back as null and do not fail, so callers have to check
  // for it.
  EXPECT_EQ(UIManager::CashDisplayPanelController(), nullptr);
  EXPECT_EQ(UIManager::Buttom(), nullptr);

  // The scene-switch fade is a separate one.
  EXPECT_EQ(Presentation::FadeManager::FadeController(), nullptr);
  auto* sceneFade = Rect("SceneFade", Canvas("Fade", 50), {540, 960}, {1080, 1920});
  auto* manager = sceneFade->AddComponent<Presentation::FadeManager>();
  manager->fadeController = sceneFade->AddComponent<Presentation::FadeController>();
  EXPECT_EQ(Presentation::FadeManager::FadeController(), manager->fadeController.get());

  // The destruction is carried out by the next frame. After it the accessors must give null and
  // not a pointer to a destroyed bar.
  Platform::Destroy(top);
  Frames(1);
  EXPECT_EQ(TopManager::Instance(), nullptr);
  EXPECT_EQ(UIManager::BlackBar(), nullptr);
}
