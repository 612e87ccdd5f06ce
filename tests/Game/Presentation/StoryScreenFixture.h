#pragma once
// The story screen as the background and screen-message steps see it: the
// UI root with the real background switcher template and a bottom bar with
// its new-message animation, the top overlay with the story fade, header,
// black bar and tap catcher, and (on request) the scene-switch fade with the
// opening controller. The save record comes from an in-memory store.
#include <memory>
#include <string>

#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/Text.h"
#include "Presentation/BackgroundsManeger.h"
#include "Presentation/BlackBarController.h"
#include "Presentation/ButtomController.h"
#include "Presentation/ClickController.h"
#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "Presentation/HeaderController.h"
#include "Presentation/TopManager.h"
#include "Presentation/UIManager.h"
#include "SceneFlow/StartSceneController.h"

namespace StoryUi {

// Builds the UI root with the switcher; the store must be in place.
inline Presentation::BackgroundsManeger* MakeBackgrounds(Platform::GameObject* uiRoot) {
  Platform::GameObject* go = Platform::Instantiate("UI/Backgrounds", uiRoot->transform());
  EXPECT_NE(go, nullptr);
  return go ? go->GetComponent<Presentation::BackgroundsManeger>() : nullptr;
}

// Public, so that a test can make two runs of its own (a restart).
class StoryScreenFixture : public Fixture {
 public:
  using Fixture::Frames;
  using Fixture::Seconds;

  explicit StoryScreenFixture(
      std::unique_ptr<Platform::MemoryPreferencesStore> store = std::make_unique<Platform::MemoryPreferencesStore>()) {
    Platform::Preferences::Use(std::move(store));
    uiRoot = Canvas("UI");
    ui = uiRoot->AddComponent<Presentation::UIManager>();
    backgrounds = MakeBackgrounds(uiRoot);

    Platform::GameObject* zone = Rect("Buttom", uiRoot, {540, 60}, {1080, 120}, false);
    zone->AddComponent<Platform::Image>();
    bar = zone->AddComponent<Presentation::ButtomController>();
    Platform::GameObject* panel = Rect("Panel", zone, {540, 60}, {1080, 120});
    panel->AddComponent<Platform::Image>();
    message = Rect("Message", uiRoot, {900, 200}, {200, 100}, false);
    Animate(message, "Animators/BottomBar");
    bar->MoveAnchor = panel->transform();
    bar->messageAnimation = message->GetComponent<Platform::Animator>();
    ui->buttomController = bar;
    zone->SetActive(true);

    top = Canvas("Top", 10);
    auto* topManager = top->AddComponent<Presentation::TopManager>();
    Platform::GameObject* strip = Rect("BlackBar", top, {540, 1920}, {1080, 10});
    Platform::GameObject* barObject = Rect("Bar", strip, {0, 0}, {1080, 160});
    auto* rt = static_cast<Platform::RectTransform*>(barObject->transform());
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    blackBar = barObject->AddComponent<Presentation::BlackBarController>();
    Rect("Label", barObject, {540, 80}, {1000, 120})->AddComponent<Platform::Text>();
    Animate(strip, "Animators/BlackBar");

    Platform::GameObject* headerObject = Rect("Header", top, {540, 1200}, {900, 200});
    headerObject->AddComponent<Platform::Text>();
    header = headerObject->AddComponent<Presentation::HeaderController>();
    header->Hide();

    Platform::GameObject* catcherObject = Rect("TapCatcher", top, {540, 960}, {1080, 1920});
    catcherObject->AddComponent<Platform::Image>();
    catcher = catcherObject->AddComponent<Presentation::ClickController>();
    catcher->Hide();

    Platform::GameObject* fadeObject = Rect("StoryFade", top, {540, 960}, {1080, 1920});
    fadeObject->AddComponent<Platform::Image>()->SetColor({0, 0, 0, 1});
    storyFade = fadeObject->AddComponent<Presentation::FadeController>();
    storyFade->Hide();

    topManager->blackBarController = blackBar;
    topManager->headerController = header;
    topManager->topClickObject = catcher;
    topManager->fadeController = storyFade;
  }

  // The scene-switch fade, hidden.
  void AddSceneFade() {
    Platform::GameObject* fades = Canvas("Fades", 50);
    auto* manager = fades->AddComponent<Presentation::FadeManager>();
    Platform::GameObject* fadeObject = Rect("SceneFade", fades, {540, 960}, {1080, 1920});
    fadeObject->AddComponent<Platform::Image>();
    sceneFade = fadeObject->AddComponent<Presentation::FadeController>();
    manager->fadeController = sceneFade;
    sceneFade->Hide();
  }
  // The scene-switch fade and the opening controller on the UI root: the
  // scene fades in from opaque over 1.5 s from the next frame.
  void OpenFromSceneSwitch() {
    AddSceneFade();
    uiRoot->AddComponent<SceneFlow::StartSceneController>();
  }

  static Platform::Json Snap(const char* field) { return Platform::Snapshot::Take()[field]; }
  std::string Shown() const { return backgrounds->CurrentBackgroundID(); }
  bool StoryFadeUp() const { return storyFade->gameObject()->activeSelf(); }
  float StoryFadeAlpha() { return storyFade->image()->alpha(); }
  bool InputBlocked() const { return ui->globalInputBlockerCounter > 0; }

  Platform::GameObject* uiRoot = nullptr;
  Platform::GameObject* top = nullptr;
  Platform::GameObject* message = nullptr;
  Presentation::UIManager* ui = nullptr;
  Presentation::BackgroundsManeger* backgrounds = nullptr;
  Presentation::ButtomController* bar = nullptr;
  Presentation::BlackBarController* blackBar = nullptr;
  Presentation::HeaderController* header = nullptr;
  Presentation::ClickController* catcher = nullptr;
  Presentation::FadeController* storyFade = nullptr;
  Presentation::FadeController* sceneFade = nullptr;
};

// A run of its own, for tests that need several: a restart, a table of
// cases that each start afresh.
struct StoryScreen final : StoryScreenFixture {
  StoryScreen() = default;
  explicit StoryScreen(std::unique_ptr<Platform::MemoryPreferencesStore> store)
      : StoryScreenFixture(std::move(store)) {}
  void TestBody() override {}
};

}  // namespace StoryUi
