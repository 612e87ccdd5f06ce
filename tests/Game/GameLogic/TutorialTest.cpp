// Tutorial steps: the overlay hands a tap to its own target and removes
// every overlay, the waiting step, screens, the overlay step's placement,
// and the generator's tutorial markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLogic/LogicCreator.h"
#include "GameLogic/Tutorial/ActionTutorialClickObject.h"
#include "GameLogic/Tutorial/ActionWaitForTutorialObjectClick.h"
#include "GameLogic/Tutorial/ScreenBase.h"
#include "GameLogic/Tutorial/ScreenManager.h"
#include "GameLogic/Tutorial/TutorialClickObject.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Support/TempDir.h"

namespace {

using namespace GameLogic;
using Platform::GameObject;
using Platform::Vector2;

// Counts the calls a Button makes through an onClick entry that names the method by string.
class ClickCounter : public Platform::Behaviour {
  PLATFORM_OBJECT(ClickCounter, Platform::Behaviour)

 public:
  int clicks = 0;
  void Click() { ++clicks; }
};

}  // namespace

// The entry built in Target finds the method under this registered name, so the two strings must
// stay equal.
REGISTER_TYPE(ClickCounter) { type.Method("Click", &ClickCounter::Click); }

namespace {

// Holds a canvas with a ScreenManager on it, and a temporary content folder for templates. Members
// are destroyed in reverse order, so the engine goes before the folder it reads from; the
// GameObject pointers own nothing.
class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() {
    // The overlay template that Overlay refers to as Tutorial/Click. It has an Image but no size
    // of its own worth relying on, since the overlay takes its size from the target.
    content_.WriteResource("Tutorial/Click.prefab.json",
                           R"({"name": "Click", "components": [{"type": "RectTransform"}, {"type": "Image"}]})");
    engine_ = std::make_unique<Platform::Engine>();
    Platform::Resources::Get().SetContentRoot(content_.Root());
    engine_->Scenes().CreateScene("Life");
    canvas_ = GameObject::Create("Canvas");
    canvas_->UseRectTransform();
    canvas_->AddComponent<Platform::Canvas>();
    screens_ = Ui("Screens", canvas_, {}, {1080, 1920});
    screens_->AddComponent<ScreenManager>();
  }
  static GameObject* Ui(const std::string& name, GameObject* parent, Vector2 at, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->UseRectTransform();
    // The cast is valid only because UseRectTransform was called just before.
    auto* rect = static_cast<Platform::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return go;
  }
  // A button that counts its clicks.
  ClickCounter* Target(const std::string& name, Vector2 at) {
    GameObject* go = Ui(name, canvas_, at);
    go->AddComponent<Platform::Image>();
    auto* counter = go->AddComponent<ClickCounter>();
    go->AddComponent<Platform::Button>()->onClick.entries.push_back(
        {Platform::Ref<Platform::Object>(counter), "Click", {}});
    screens_->transform()->SetAsLastSibling();  // the tutorial draws in front
    return counter;
  }
  // Calls PlaceOverlay directly to get the overlay back. Each call adds a step of its own, so two
  // overlays can be up at once with different targets.
  TutorialClickObject* Overlay(ClickCounter* target) {
    auto* step = canvas_->AddComponent<ActionTutorialClickObject>();
    step->clickObjectTemplate = Platform::AssetRef<Platform::Template>("Tutorial/Click");
    step->SetTargetObject(target->gameObject());
    return step->PlaceOverlay(target->gameObject());
  }
  static Vector2 Centre(const GameObject* go) {
    const Platform::Vector3 p = go->transform()->position();
    return {p.x, p.y};
  }
  void Frames(int n) { engine_->Run(n, 1.0f / 60); }

  TestSupport::ContentDir content_;
  std::unique_ptr<Platform::Engine> engine_;
  GameObject* canvas_ = nullptr;
  GameObject* screens_ = nullptr;
};

TEST_F(TutorialTest, ATapOnAnOverlayReachesItsOwnTargetOnlyAndRemovesEveryOverlay) {
  ClickCounter* a = Target("A", {-300, 0});
  ClickCounter* b = Target("B", {300, 0});
  Frames(1);
  TutorialClickObject* overA = Overlay(a);
  TutorialClickObject* overB = Overlay(b);
  // Stops the test here if either is null, as both are dereferenced below.
  ASSERT_TRUE(overA && overB);
  // Placed exactly over the target, under the screen manager.
  EXPECT_EQ(overA->transform()->parent(), screens_->transform());
  EXPECT_NEAR(Centre(overA->gameObject()).x, Centre(a->gameObject()).x, 0.01);
  EXPECT_EQ(static_cast<Platform::RectTransform*>(overA->transform())->sizeDelta().x, 100);
  // The list is static and shared by all overlays; the waiting step below is held while overlays
  // are present.
  EXPECT_EQ(TutorialClickObject::tutorialClickObjects().size(), 2u);

  auto* wait = canvas_->AddComponent<ActionWaitForTutorialObjectClick>();
  wait->Execute();
  Frames(2);
  EXPECT_TRUE(wait->IsExecuting());

  // The targets are 100 wide and centred 600 apart, at -300 and 300, so a tap at the centre of B
  // cannot touch A or its overlay.
  Platform::EventSystem::Get().Tap(Centre(b->gameObject()));
  Frames(1);
  EXPECT_EQ(b->clicks, 1);
  EXPECT_EQ(a->clicks, 0);
  // Only B's overlay was tapped, yet A's has to go as well.
  EXPECT_FALSE(TutorialClickObject::IsTutorialClickObjectPresent());
  // One more frame lets the waiting step poll and notice that no overlay is left.
  Frames(1);
  EXPECT_FALSE(wait->IsExecuting());
  EXPECT_EQ(screens_->transform()->childCount(), 0u);
  // The overlay covered the target: that tap was the overlay's, not a second one.
  Platform::EventSystem::Get().Tap(Centre(b->gameObject()));
  Frames(1);
  // The first tap was passed on by the overlay and counted once; the second hits the bare button,
  // giving 2.
  EXPECT_EQ(b->clicks, 2);
}

TEST_F(TutorialTest, TheWaitWithNoOverlayAndAStepWithNoTargetGoOnAtOnce) {
  Frames(1);
  auto* step = canvas_->AddComponent<ActionTutorialClickObject>();
  // An overlay placed here would make the wait below hold.
  step->Execute();  // no target: nothing is placed
  auto* wait = canvas_->AddComponent<ActionWaitForTutorialObjectClick>();
  wait->Execute();
  EXPECT_FALSE(wait->IsExecuting());
}

TEST_F(TutorialTest, AScreenIsDestroyedOnItsFirstTapUnlessItHandsTheTapOn) {
  // The template calls its root X, so the check for the name Help shows that the screen is named
  // after the request and not after the file.
  content_.WriteResource("Screen/Help.prefab.json",
                         R"({"name": "X", "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]},
                             {"type": "Image"}, {"type": "TutorialScreen"}]})");
  Frames(1);
  ScreenBase* screen = ScreenManager::Create("Help");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameObject()->name(), "Help");
  EXPECT_EQ(screen->transform()->parent(), screens_->transform());
  int clicks = 0, destroyed = 0;
  screen->onClick = [&] { ++clicks; };
  screen->onDestroy = [&] { ++destroyed; };
  Platform::EventSystem::Get().Tap(Centre(screen->gameObject()));
  Frames(1);
  // With destroyOnClick left as it is, the tap destroys the screen and onClick does not run:
  // destroyed is 1 and clicks stays 0.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(screens_->transform()->childCount(), 0u);

  ScreenBase* kept = ScreenManager::Create("Help");
  kept->destroyOnClick = false;
  // Only onClick is set. This screen outlives the test body, so an onDestroy callback that
  // captured the local counters could run after they are gone.
  kept->onClick = [&] { ++clicks; };
  Platform::EventSystem::Get().Tap(Centre(kept->gameObject()));
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(screens_->transform()->childCount(), 1u);
  // There is no template by that name, and the result is null.
  EXPECT_EQ(ScreenManager::Create("Missing"), nullptr);
}

TEST(TutorialMarkers, TheGeneratorReadsTheTutorialLines) {
  using Kind = LogicCreator::MarkerKind;
  struct Case {
    const char* line;
    Kind kind;
  };
  // The window and arrow markers also have a short form with no colon, ending in НЕТ. It must give
  // the same kind as the full form, so the reader cannot insist on the colon.
  for (const Case& c :
       {Case{"#ПОДСКАЗКА: Buttom TUTORIAL_BUTTONS", Kind::TutorialWindow}, Case{"#ПОДСКАЗКА НЕТ", Kind::TutorialWindow},
        Case{"#СТРЕЛКА: Buttom 270", Kind::TutorialArrow}, Case{"#СТРЕЛКА НЕТ", Kind::TutorialArrow},
        Case{"#НАЖАТЬ: Panel", Kind::TutorialClick}, Case{"#ЭКРАН: TutorialMinigame", Kind::TutorialScreen}})
    EXPECT_EQ(LogicCreator::GetMarkerKind(c.line), c.kind) << c.line;
}

}  // namespace
