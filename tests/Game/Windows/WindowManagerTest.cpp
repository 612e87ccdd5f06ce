/*
 * Checks how windows register with their manager, which one the manager closes, and how the dim
 * overlay, the back key, parent links and sounds follow from that. The fixture builds a manager,
 * an overlay whose click goes to the manager, and three probe windows that write their names to a
 * shared journal when Close is called. Opening registers a window at once, but a closing window
 * stays on the list until its animation has ended, so the tests step frames between actions. The
 * journal thus tells when Close was called, the manager's list what still counts as open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Audio/SFXPlayer.h"
#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/Text.h"
#include "Presentation/UIManager.h"
#include "Windows/InformWindow.h"
#include "Windows/LoadAnimationWindow.h"
#include "Windows/Window.h"
#include "Windows/WindowManager.h"

using Platform::GameObject;
using Windows::Window;
using Windows::WindowManager;

namespace {

// Records the order of Close calls across windows.
class WindowsCloseProbe : public Window {
  PLATFORM_OBJECT(WindowsCloseProbe, Window)

 public:
  // Shared by the probes and null outside a test: the fixture points it at its own vector and
  // clears it again.
  static inline std::vector<std::string>* journal = nullptr;
  // Notes the name when the call comes, not when the animation ends, and before the base class
  // acts, so the order holds even if closing leads to further calls. A second call on one window
  // would show as a repeated name.
  void Close() override {
    if (journal) journal->push_back(gameObject()->name());
    Window::Close();
  }
};

struct WindowManagerTest : StoryUi::Fixture {
  WindowManagerTest() {
    managerObject = Rect("Windows", Canvas("WindowsCanvas", 20), {540, 960}, {1080, 1920});
    manager = managerObject->AddComponent<WindowManager>();
    // The overlay fills the manager's whole area, so a tap beside the windows lands on it. Its
    // place among the siblings decides which windows lie beneath it.
    dim = Rect("Dim", managerObject, {540, 960}, {1080, 1920});
    dim->AddComponent<Platform::Image>()->SetColor({0, 0, 0, 0.6f});
    auto* dimButton = dim->AddComponent<Platform::Button>();
    Platform::Ref<WindowManager> self(manager);
    dimButton->onClick.AddListener([self] { self->OnFadePointerClick(); });
    manager->dimOverlay = dim;
    dim->SetActive(false);

    first = MakeWindow<WindowsCloseProbe>(managerObject, "First", {600, 400});
    second = MakeWindow<WindowsCloseProbe>(managerObject, "Second", {400, 300});
    third = MakeWindow<WindowsCloseProbe>(managerObject, "Third", {300, 200});
    WindowsCloseProbe::journal = &closed;
  }
  // Runs before the closed vector is destroyed, so a Close during the base fixture's teardown
  // cannot write to a dead vector.
  ~WindowManagerTest() override { WindowsCloseProbe::journal = nullptr; }

  // Frames until the closing animation (0.2 s, after its transition) is over.
  void CloseAnimations() { Frames(16); }
  // Names in the order the manager holds them, including windows whose closing animation is still
  // running.
  std::vector<std::string> Registered() const {
    std::vector<std::string> names;
    for (Window* w : manager->OpenWindows()) names.push_back(w->gameObject()->name());
    return names;
  }

  GameObject* managerObject = nullptr;
  WindowManager* manager = nullptr;
  GameObject* dim = nullptr;
  WindowsCloseProbe* first = nullptr;
  WindowsCloseProbe* second = nullptr;
  WindowsCloseProbe* third = nullptr;
  std::vector<std::string> closed;
};

}  // namespace

// The tests look the probe up by the string "WindowsCloseProbe" and expect it in the snapshot, so
// the type has to be known by name.
REGISTER_TYPE(WindowsCloseProbe) {}

TEST_F(WindowManagerTest, AWindowCountsAsOpenUntilItsClosingAnimationHasEnded) {
  EXPECT_FALSE(WindowManager::IsOpenAnyWindow());
  first->Open();
  EXPECT_TRUE(first->IsOpened());
  EXPECT_TRUE(WindowManager::IsOpenAnyWindow());
  Frames(20);
  EXPECT_TRUE(first->GetComponent<Platform::Animator>()->IsInState("Shown"));

  first->Close();
  Frames(12);  // the transition frame, then most of 0.2 s
  EXPECT_TRUE(first->IsOpened());
  EXPECT_TRUE(WindowManager::IsOpenAnyWindow());
  // At 60 frames a second 0.2 s is 12 frames; with the transition frame before them, the window is
  // gone after the 13th.
  Frames(1);
  EXPECT_FALSE(first->IsOpened());
  EXPECT_FALSE(WindowManager::IsOpenAnyWindow());
}

TEST_F(WindowManagerTest, RegistrationIsOncePerWindowAndADisabledWindowStaysShut) {
  first->Open();
  // Open has already registered the window, so a second Add gives null and the list keeps one
  // entry.
  EXPECT_EQ(manager->Add(first), nullptr);
  EXPECT_EQ(Registered(), std::vector<std::string>{"First"});

  second->disabled = true;
  second->Open();
  EXPECT_FALSE(second->IsOpened());
  EXPECT_EQ(Registered(), std::vector<std::string>{"First"});

  // Found by type among the direct children in sibling order, open or not
  // (opening moved the first window to the end).
  EXPECT_EQ(manager->Get<WindowsCloseProbe>(), second);
  EXPECT_EQ(manager->Get<Windows::InformWindow>(), nullptr);
  EXPECT_EQ(manager->Get("WindowsCloseProbe"), second);
  // The probes derive from Window, so the base type's name matches them as well, and the first
  // match is again Second.
  EXPECT_EQ(manager->Get("Window"), second);
  EXPECT_EQ(manager->Get("OptionsWindow"), nullptr);
  EXPECT_EQ(manager->Get("NoSuchType"), nullptr);
}

TEST_F(WindowManagerTest, TheDimOverlayClosesTheTopmostWindowFirst) {
  first->Open();
  Frames(20);
  second->Open();
  Frames(20);
  EXPECT_TRUE(dim->activeSelf());
  // It lies just below the topmost window.
  EXPECT_EQ(dim->transform()->GetSiblingIndex() + 1, second->transform()->GetSiblingIndex());

  // One tap closes one window. The overlay then moves to just below First, so the same tap closes
  // that one next.
  TapAt({100, 100});  // beside the windows, on the dim
  CloseAnimations();
  EXPECT_EQ(closed, std::vector<std::string>{"Second"});
  EXPECT_TRUE(first->IsOpened());
  EXPECT_FALSE(second->IsOpened());
  EXPECT_EQ(dim->transform()->GetSiblingIndex() + 1, first->transform()->GetSiblingIndex());

  TapAt({100, 100});
  CloseAnimations();
  EXPECT_EQ(closed, (std::vector<std::string>{"Second", "First"}));
  EXPECT_FALSE(dim->activeSelf());
  EXPECT_FALSE(WindowManager::IsOpenAnyWindow());
}

TEST_F(WindowManagerTest, CloseAllClosesEachWindowOnceInTheOrderTheyOpened) {
  second->Open();
  first->Open();
  third->Open();
  first->SetParentWindow(third);  // closing re-opens nothing that is still open
  Frames(20);
  manager->CloseAll();
  // No frame has run since CloseAll, so the Close calls are made at once and just the animations
  // take time.
  EXPECT_EQ(closed, (std::vector<std::string>{"Second", "First", "Third"}));
  CloseAnimations();
  EXPECT_FALSE(WindowManager::IsOpenAnyWindow());
  // The link survives because it was not used; once a parent has been re-opened, as in the next
  // test, the child's link is cleared.
  EXPECT_EQ(first->ParentWindow(), third);
}

TEST_F(WindowManagerTest, AParentWindowOpensAgainWhenItsChildCloses) {
  first->Open();
  Frames(20);
  first->Close();
  second->SetParentWindow(first);
  second->Open();
  // First has to be fully closed at this point, or finding it open later would prove nothing.
  CloseAnimations();
  EXPECT_FALSE(first->IsOpened());

  // The parent opens within this call, while Second is still playing its closing animation.
  second->Close();
  EXPECT_TRUE(first->IsOpened());
  EXPECT_EQ(second->ParentWindow(), nullptr);
  CloseAnimations();
  EXPECT_EQ(Registered(), std::vector<std::string>{"First"});
}

TEST_F(WindowManagerTest, TheBackKeyClosesTheTopmostWindowUnlessInputIsBlocked) {
  GameObject* uiRoot = Canvas("UI");
  auto* ui = uiRoot->AddComponent<Presentation::UIManager>();
  first->Open();
  second->Open();
  Frames(20);

  ui->AddGlobalInputBlocker();
  Platform::KeyInput::Get().Press("escape");
  Frames(1);
  EXPECT_TRUE(closed.empty());
  ui->RemoveGlobalInputBlocker();

  Platform::KeyInput::Get().Press("escape");
  Frames(1);
  EXPECT_EQ(closed, std::vector<std::string>{"Second"});
  // Second counts as open until its animation ends, so the next key waits for that to find First
  // on top.
  CloseAnimations();
  // Two keys arrive in the same frame, yet First gets a single Close call.
  Platform::KeyInput::Get().Press("backspace");
  Platform::KeyInput::Get().Press("space");
  Frames(1);
  EXPECT_EQ(closed, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(WindowManagerTest, TheLoadingIndicatorIsNotDismissedByTheBackKey) {
  auto* loading = MakeWindow<Windows::LoadAnimationWindow>(managerObject, "Loading");
  loading->Open();
  Frames(20);
  Platform::KeyInput::Get().Press("escape");
  // Thirty frames are more than a closing animation takes, so a close begun by the key would show.
  // The increment of 1 stems from the one Open call.
  Frames(30);
  EXPECT_TRUE(loading->IsOpened());
  EXPECT_EQ(loading->increment, 1);
}

TEST_F(WindowManagerTest, TheSnapshotListsOpenWindowTypes) {
  EXPECT_EQ(Platform::Snapshot::Take()["windows"], Platform::Json::array());
  first->Open();
  auto* inform = MakeWindow<Windows::InformWindow>(managerObject, "Inform");
  // The text component has to be in place before Open is given a message to show.
  inform->text = Rect("Text", inform->gameObject(), {400, 300}, {700, 400})->AddComponent<Platform::Text>();
  inform->Open("Saved");
  // The list holds type names in the order of opening, not object names: the object First appears
  // as WindowsCloseProbe.
  EXPECT_EQ(Platform::Snapshot::Take()["windows"], (Platform::Json{"WindowsCloseProbe", "InformWindow"}));
}

TEST_F(WindowManagerTest, AWindowWithoutAnimatorIsReportedAndClosesAtOnce) {
  GameObject* bare = Rect("Bare", managerObject, {540, 960}, {200, 200}, false);
  auto* window = bare->AddComponent<Window>();
  Platform::LogCapture log;
  window->Open();
  EXPECT_TRUE(window->IsOpened());
  // With no animation to wait for, the window is closed when the call returns, without a frame in
  // between.
  window->Close();
  EXPECT_FALSE(window->IsOpened());
  EXPECT_TRUE(
      log.Contains("Window /WindowsCanvas/Windows/Bare has no animator for \"Close\"", Platform::LogLevel::Error))
      << log.Dump();
  EXPECT_FALSE(WindowManager::IsOpenAnyWindow());
}

TEST_F(WindowManagerTest, WithoutAManagerNoWindowCountsAsOpenAndThatIsReported) {
  Platform::Destroy(managerObject);
  // A frame lets the destruction take effect. The capture starts after it, so the message found
  // below comes from the query.
  Frames(1);
  Platform::LogCapture log;
  EXPECT_FALSE(WindowManager::IsOpenAnyWindow());
  EXPECT_TRUE(log.Contains("there is no window manager in the loaded scenes", Platform::LogLevel::Error));
}

TEST_F(WindowManagerTest, OpeningAndClosingPlayTheWindowSounds) {
  Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  ASSERT_NE(Platform::Instantiate("Audio/SoundSystem"), nullptr);
  Platform::AudioSource* effects = Audio::SFXPlayer::Instance()->audioSource.get();
  ASSERT_NE(effects, nullptr);

  second->disabled = true;
  second->Open();
  EXPECT_FALSE(effects->isPlaying());

  first->Open();
  EXPECT_TRUE(effects->isPlaying());
  // Two seconds let the opening sound run out. If it were still playing, the check after Close
  // would pass without a closing sound.
  Frames(120);
  ASSERT_FALSE(effects->isPlaying());
  first->Close();
  EXPECT_TRUE(effects->isPlaying());
}
