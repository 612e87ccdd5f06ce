/*
 * Sends pointer input to small canvases built in code to try four behaviours: a two-state switch,
 * a button that locks after a tap, a long press and a close button. The behaviours are components
 * put on or around the pointer targets, and the tests read their effect from listener counts,
 * colours and flags. Time passes through the fixture's frame calls, so a check can sit on the
 * exact frame where a state changes.
 */
#include <gtest/gtest.h>

#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Windows/CloseWindowButton.h"
#include "Windows/InteractableButtonController.h"
#include "Windows/LongPressButton.h"
#include "Windows/SwitchButton.h"
#include "Windows/Window.h"
#include "Windows/WindowManager.h"

using Platform::GameObject;

namespace {

struct ButtonsTest : StoryUi::Fixture {
  ButtonsTest() { canvas = Canvas("Canvas"); }
  // The centre is in the parent's own coordinates: {100, 50} is the middle of a 200 by 100 parent.
  // The image gives the pointer something to hit.
  Platform::Button* MakeButton(const std::string& name, GameObject* parent, Platform::Vector2 center) {
    GameObject* go = Rect(name, parent, center, {200, 100});
    go->AddComponent<Platform::Image>();
    return go->AddComponent<Platform::Button>();
  }
  GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(ButtonsTest, ASwitchFlipsToTheOtherButtonAndReportsTheNewState) {
  GameObject* go = Rect("Music", canvas, {540, 960}, {200, 100});
  // Both buttons cover the whole switch, so a tap on its centre reaches whichever of them is
  // active.
  auto* on = MakeButton("On", go, {100, 50});
  auto* off = MakeButton("Off", go, {100, 50});
  auto* toggle = go->AddComponent<Windows::SwitchButton>();
  toggle->buttonStateOn = on;
  toggle->buttonStateOff = off;
  Platform::Ref<Windows::SwitchButton> self(toggle);
  on->onClick.AddListener([self] { self->OnButtonStateOnPress(); });
  off->onClick.AddListener([self] { self->OnButtonStateOffPress(); });
  std::vector<bool> seen;
  toggle->onPress.AddListener([&seen, self] { seen.push_back(self->IsOn()); });
  // Setting the state from code does not run onPress here: after the first tap the list holds a
  // single entry, the true from that tap.
  toggle->SetIsOn(false);
  EXPECT_FALSE(on->gameObject()->activeSelf());
  EXPECT_TRUE(off->gameObject()->activeSelf());

  Tap(go);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(on->gameObject()->activeSelf());
  EXPECT_FALSE(off->gameObject()->activeSelf());
  Tap(go);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ButtonsTest, AStuckButtonLocksForItsTimeThenTakesTapsAgain) {
  GameObject* go = Rect("Hint", canvas, {540, 960}, {200, 100});
  auto* image = go->AddComponent<Platform::Image>();
  auto* header = Rect("Label", go, {100, 50}, {180, 80})->AddComponent<Platform::Text>();
  // The label lies over the tapped centre, so it is taken out of pointer hits and the image gets
  // the tap.
  header->SetRaycastTarget(false);
  auto* lock = go->AddComponent<Windows::InteractableButtonController>();
  lock->inetractableColor = {0.5f, 0.5f, 0.5f, 1};
  lock->stuckTime = 2;

  Tap(go);
  EXPECT_FALSE(lock->Interactable());
  EXPECT_FLOAT_EQ(image->color().r, 0.5f);
  EXPECT_FLOAT_EQ(header->color().r, 0.5f);
  EXPECT_FALSE(image->raycastTarget());
  Tap(go);  // not a pointer target while locked
  EXPECT_FALSE(lock->Interactable());
  // The two waits bracket the 2 s lock: still shut after 1.9 s, open again after 0.1 s more.
  Seconds(1.9f);
  EXPECT_FALSE(lock->Interactable());
  Seconds(0.1f);
  EXPECT_TRUE(lock->Interactable());
  EXPECT_FLOAT_EQ(image->color().r, 1);
  EXPECT_TRUE(image->raycastTarget());

  lock->stuckTime = 0;
  Tap(go);
  Seconds(5);
  EXPECT_FALSE(lock->Interactable());  // with no stuck time it stays toggled
}

TEST_F(ButtonsTest, HoldingRunsTheLongPressAndTheReleaseIsNoTap) {
  auto* button = MakeButton("Skip", canvas, {540, 960});
  auto* hold = button->gameObject()->AddComponent<Windows::LongPressButton>();
  int taps = 0, longPresses = 0;
  button->onClick.AddListener([&taps] { ++taps; });
  hold->onLongPress.AddListener([&longPresses] { ++longPresses; });
  auto& es = Platform::EventSystem::Get();

  es.Tap({540, 960});
  // Twice the hold time, so a long press left running by a short tap would show.
  Seconds(2);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(longPresses, 0);

  es.PointerDown({540, 960});
  Frames(60);  // delivered in the first of them: one second is not over yet
  EXPECT_EQ(longPresses, 0);
  Frames(1);
  EXPECT_EQ(longPresses, 1);
  // The button is off while the long press is held, so the release counts as no click. It is on
  // again a frame after the release was delivered.
  EXPECT_FALSE(button->interactable());
  es.PointerUp({540, 960});
  Frames(1);
  EXPECT_EQ(taps, 1);
  Frames(1);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(hold->bttn, nullptr);

  // Leaving the button before the time is up cancels the long press.
  es.PointerDown({540, 960});
  // Ten frames are well short of the hold time, and the 2 s spent outside the button would be
  // ample to complete it.
  Frames(10);
  es.PointerMove({100, 100});
  Seconds(2);
  es.PointerUp({100, 100});
  Frames(1);
  EXPECT_EQ(longPresses, 1);
}

TEST_F(ButtonsTest, ACloseButtonClosesTheWindowAroundIt) {
  GameObject* managerObject = Rect("Windows", canvas, {540, 960}, {1080, 1920});
  managerObject->AddComponent<Windows::WindowManager>();
  auto* window = MakeWindow<Windows::Window>(managerObject, "Credits");
  auto* close = MakeButton("Close", window->gameObject(), {700, 500});
  // No window is assigned: the component has to find the one it sits in.
  close->gameObject()->AddComponent<Windows::CloseWindowButton>();
  window->Open();
  Frames(20);
  Tap(close->gameObject());
  Frames(16);
  EXPECT_FALSE(window->IsOpened());
}
