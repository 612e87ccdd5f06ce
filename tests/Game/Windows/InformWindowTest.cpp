/*
 * Drives the message window and the loading indicator through their opening and closing
 * animations, frame by frame. The message window tests follow one window through repeated openings
 * and check its text, its button and its callbacks, partly through the automation snapshot. The
 * loading tests follow a count of requests against the two flags for a running animation. The last
 * test joins the message window with the story step that ends the game and the scene loader.
 * Timing matters throughout, since an Open or Close during an animation acts differently from one
 * after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Presentation/StoryUiFixture.h"
#include "GameLogic/ActionComingSoon.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "SceneFlow/SceneLoader.h"
#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/LoadAnimationWindow.h"
#include "Windows/WindowManager.h"

using Platform::GameObject;
using Windows::InformWindow;
using Windows::LoadAnimationWindow;

namespace {

// Builds by hand the parts the window expects to have wired: its message text, the button object
// and the caption inside the button. The manager is added before the window that is placed under
// it.
struct InformWindowTest : StoryUi::Fixture {
  InformWindowTest() {
    managerObject = Rect("Windows", Canvas("WindowsCanvas", 20), {540, 960}, {1080, 1920});
    managerObject->AddComponent<Windows::WindowManager>();
    inform = MakeWindow<InformWindow>(managerObject, "InformWindow");
    inform->text = Rect("Text", inform->gameObject(), {400, 400}, {700, 300})->AddComponent<Platform::Text>();
    inform->button = Rect("Action", inform->gameObject(), {400, 100}, {400, 120}, false);
    inform->button->AddComponent<Platform::Image>();
    auto* action = inform->button->AddComponent<Platform::Button>();
    // The listener holds a Ref rather than the fixture's pointer, and forwards the click to the
    // window as a wired scene would.
    Platform::Ref<InformWindow> self(inform);
    action->onClick.AddListener([self] { self->OnClickButton(); });
    inform->buttonText = Rect("Caption", inform->button.get(), {200, 60}, {380, 100})->AddComponent<Platform::Text>();
  }
  void CloseAnimation() { Frames(16); }
  // The entry is null once the window has been hidden, which the tests use as proof that it is
  // gone.
  Platform::Json Inform() { return Platform::Snapshot::Take()["inform"]; }

  GameObject* managerObject = nullptr;
  InformWindow* inform = nullptr;
};

}  // namespace

TEST_F(InformWindowTest, ASecondOpeningWithoutAButtonHidesTheOldOne) {
  int pressed = 0;
  inform->Open("Not enough keys", "Watch", [&pressed] { ++pressed; });
  // The opening animation has to finish before the window is tapped.
  Frames(20);
  EXPECT_EQ(Inform(), (Platform::Json{{"text", "Not enough keys"}, {"button", "Watch"}}));
  Tap(inform->button.get());
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(inform->IsOpened());  // the callback does not close it

  inform->Open("Saved");
  EXPECT_FALSE(inform->button->activeSelf());
  EXPECT_EQ(Inform(), (Platform::Json{{"text", "Saved"}, {"button", nullptr}}));
  // The tap goes to the place where the button was, since the button itself is now inactive. The
  // old callback must not run, so the count stays at 1.
  TapAt({inform->button->transform()->position().x, inform->button->transform()->position().y});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(inform->buttonText->text(), "Watch");  // kept for a later opening with a button
}

TEST_F(InformWindowTest, OnCloseRunsOnceAtTheNextClose) {
  int closes = 0;
  inform->Open("Chapter complete", [&closes] { ++closes; });
  // The callback runs inside Close itself, before any frame of the closing animation.
  inform->Close();
  EXPECT_EQ(closes, 1);
  // This second Close comes while the first is still animating and finds no callback left to run.
  inform->Close();
  EXPECT_EQ(closes, 1);
  CloseAnimation();
  EXPECT_EQ(Inform(), nullptr);
}

TEST_F(InformWindowTest, TheMessageTurnsRedOnceTheWindowIsHidden) {
  // A colour with no pure channel, so that the red read afterwards can only have been set by the
  // window.
  inform->text->SetColor({0.11f, 0.37f, 0.54f, 1});
  inform->Open("Blue for now");
  inform->Close();
  CloseAnimation();
  const Platform::Color c = inform->text->color();
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.b, 0);
}

namespace {

struct LoadingTest : StoryUi::Fixture {
  LoadingTest() {
    GameObject* managerObject = Rect("Windows", Canvas("WindowsCanvas", 20), {540, 960}, {1080, 1920});
    managerObject->AddComponent<Windows::WindowManager>();
    loading = MakeWindow<LoadAnimationWindow>(managerObject, "Loading");
  }
  LoadAnimationWindow* loading = nullptr;
};

}  // namespace

// Open adds one to increment and Close takes one away. Two opens and one close leave 1, so the
// indicator stays; the second close reaches 0 and starts the closing.
TEST_F(LoadingTest, TheIndicatorStaysUpUntilTheLastRequesterHasClosed) {
  loading->Open();
  loading->Open();
  // Half a second lets the opening finish, so the closes below are not deferred by it.
  Seconds(0.5f);
  loading->Close();
  Seconds(1);
  EXPECT_EQ(loading->increment, 1);
  EXPECT_TRUE(loading->IsOpened());

  loading->Close();
  EXPECT_EQ(loading->increment, 0);
  Seconds(0.5f);
  EXPECT_FALSE(loading->IsOpened());
  EXPECT_FALSE(loading->isProcessClose);
}

TEST_F(LoadingTest, ACloseDuringTheOpeningIsCarriedOutWhenTheOpeningEnds) {
  loading->Open();
  // The opening is still running at 0.1 s. The close lowers the count at once, but the window
  // waits for the animation to end before it acts on it.
  Seconds(0.1f);
  loading->Close();
  EXPECT_TRUE(loading->IsOpened());
  EXPECT_TRUE(loading->isProcessOpen);
  Frames(12);  // 0.3 s after the opening began
  EXPECT_FALSE(loading->isProcessOpen);
  EXPECT_TRUE(loading->isProcessClose);
  Seconds(0.5f);
  EXPECT_FALSE(loading->IsOpened());
}

TEST_F(LoadingTest, AnOpenDuringTheClosingShowsItAgainWhenTheClosingEnds) {
  loading->Open();
  Seconds(0.5f);
  loading->Close();
  // Three frames into the closing the count goes from 0 back to 1. The closing is not cut short;
  // when it ends, the count is looked at and the indicator is shown again.
  Frames(3);
  loading->Open();
  EXPECT_EQ(loading->increment, 1);
  Seconds(0.5f);
  EXPECT_TRUE(loading->IsOpened());
  // A second wait makes sure that the indicator stays up and is not merely passing through another
  // animation.
  Seconds(0.5f);
  EXPECT_TRUE(loading->IsOpened());
}

// The count has no floor: two closes give -2 and the next open only brings it to -1.
TEST_F(LoadingTest, MoreClosesThanOpensLeaveTheCountNegative) {
  loading->Close();
  loading->Close();
  EXPECT_EQ(loading->increment, -2);
  EXPECT_FALSE(loading->IsOpened());
  loading->Open();
  EXPECT_EQ(loading->increment, -1);
  EXPECT_TRUE(loading->IsOpened());  // any open shows it...
  Seconds(1);
  EXPECT_FALSE(loading->IsOpened());  // ...and the count takes it down when the opening ends
}

TEST_F(InformWindowTest, TheEndOfTheStoryShowsItsMessageAndClosingItGoesToTheMenu) {
  // Preferences kept in memory leave no stored file behind and start empty.
  Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  std::vector<std::string> asked;
  // The builder stands in for real scenes: it only notes which scene was asked for and returns
  // false, so nothing is built.
  engine.Scenes().SetSceneBuilder([&asked](const std::string& name, std::vector<std::unique_ptr<GameObject>>&) {
    asked.push_back(name);
    return false;
  });
  GameObject::Create("Game")->AddComponent<SceneFlow::SceneLoader>();
  auto* step = GameObject::Create("ComingSoon")->AddComponent<GameLogic::ActionComingSoon>();

  step->Execute();
  EXPECT_TRUE(step->IsExecuting());
  EXPECT_TRUE(inform->IsOpened());
  EXPECT_EQ(inform->Description()->text(), Text::GameStrings::GetString("INFORM_WINDOW_COMING_SOON"));
  Frames(20);
  // The message alone must not load anything; the request for the menu comes from closing the
  // window.
  EXPECT_TRUE(asked.empty());

  inform->Close();
  Frames(1);
  EXPECT_EQ(asked, std::vector<std::string>{"MainMenu"});
  EXPECT_TRUE(step->IsExecuting());  // it never completes
}
