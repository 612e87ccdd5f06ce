/*
 * Drives the small utility steps of the story: window openers, modal pop-ups, scene and menu
 * loaders, and setters. A test builds a step, executes it directly or lets a chapter do so, and
 * checks whether it still reports that it is executing as frames pass. Steps that hold the story
 * watch a window or pop-up and notice its end at a later poll, while a step that lacks what it
 * needs logs an error and finishes within Execute. The scene tests install their own scene
 * builder, so the switch can be observed without scene files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameLogic/ActionDiaryRecordAdd.h"
#include "GameLogic/ActionGUIPanels.h"
#include "GameLogic/ActionInfoWindowOpener.h"
#include "GameLogic/ActionInputName.h"
#include "GameLogic/ActionLogMessage.h"
#include "GameLogic/ActionMainMenuLoader.h"
#include "GameLogic/ActionRateWindowOpener.h"
#include "GameLogic/ActionSceneLoader.h"
#include "GameLogic/ActionShowModalPrefabMessage.h"
#include "GameLogic/ActionTextSetter.h"
#include "GameLogic/ActionUIManager.h"
#include "GameLogic/ActionWindowChapterOpener.h"
#include "GameLogic/ActionWindowOpener.h"
#include "GameLogic/ChapterManager.h"
#include "GameLogic/Global/ActionShowModalPrefabMessage.h"
#include "GameLogic/ModalPrefabMessage.h"
#include "GameLogic/NamedObject.h"
#include "GameLogic/NamedObjectRegistry.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/TypeInfo.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Text.h"
#include "Presentation/TopManager.h"
#include "SceneFlow/SceneLoader.h"
#include "StoryTestSupport.h"
#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/WindowManager.h"

using namespace GameLogic;
using namespace StoryTest;
using Persistence::SaveManager;
using Platform::LogLevel;

namespace {

// Gives each test its own engine. The window manager is left out until AddWindow is called,
// because some tests depend on there being none.
class UtilityActionsTest : public ::testing::Test {
 protected:
  StoryRun run;

  // A window manager with one closed window of type W.
  template <class W = Windows::Window>
  W* AddWindow(const std::string& name) {
    // Created by the first call and shared by later ones in the same test, so all the windows sit
    // under one manager.
    if (!windows) windows = Node("Windows")->AddComponent<Windows::WindowManager>();
    auto* object = Node(name, windows->gameObject());
    W* window = object->AddComponent<W>();
    // Deactivated only after the component was added on an active node, which leaves the window
    // closed but already set up.
    object->SetActive(false);
    return window;
  }
  Windows::WindowManager* windows = nullptr;
};

// --- Window openers ---------------------------------------------------------

TEST_F(UtilityActionsTest, AWindowOpenerHoldsTheStoryUntilTheWindowIsClosed) {
  Windows::Window* window = AddWindow("Letter");
  auto* opener = Step<ActionWindowOpener>("Open", nullptr);
  opener->window = window;
  opener->Execute();
  EXPECT_TRUE(window->IsOpened());
  EXPECT_TRUE(opener->IsExecuting());
  // Several frames with the window open show that the step waits for the window and not for a
  // fixed time.
  run.Frames(5);
  EXPECT_TRUE(opener->IsExecuting());
  window->Disable();                   // the end of the closing animation
  EXPECT_TRUE(opener->IsExecuting());  // seen at the next poll
  run.Frames(1);
  EXPECT_FALSE(opener->IsExecuting());
}

TEST_F(UtilityActionsTest, ADisabledWindowDoesNotHoldTheStory) {
  Windows::Window* window = AddWindow("Letter");
  // Set before Execute. The window will not open, so a step that waited for it to close would hold
  // the story for good.
  window->disabled = true;
  auto* opener = Step<ActionWindowOpener>("Open", nullptr);
  opener->window = window;
  opener->Execute();
  EXPECT_FALSE(window->IsOpened());
  EXPECT_FALSE(opener->IsExecuting());
}

// Every opener without its window finishes in the frame it starts and says
// what was missing, so the story goes on.
TEST_F(UtilityActionsTest, OpenersWithoutTheirWindowFinishAndReport) {
  struct Case {
    const char* name;
    Action* step;
    const char* error;
  };
  // The rating opener stops early once this is true and would never report its missing window.
  SaveManager::SaveData().isReview = false;
  Case cases[] = {
      {"unset window", Step<ActionWindowOpener>("Plain", nullptr),
       "ActionWindowOpener at /Plain: there is no window (the field \"window\" is not set); the story goes on"},
      {"no window manager", Step<ActionWindowChapterOpener>("Chapter", nullptr),
       "ActionWindowChapterOpener at /Chapter: there is no ChapterOpenWindow in the window manager"},
      {"no information window", Step<ActionInfoWindowOpener>("Info", nullptr),
       "ActionInfoWindowOpener at /Info: there is no InformWindow in the window manager"},
      {"no rating window", Step<ActionRateWindowOpener>("Rate", nullptr),
       "ActionRateWindowOpener at /Rate: there is no RateWindow in the window manager"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so an error from an earlier step cannot satisfy a later check.
    Platform::LogCapture log;
    c.step->Execute();
    EXPECT_FALSE(c.step->IsExecuting()) << c.name;
    EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.name << "\n" << log.Dump();
  }
}

TEST_F(UtilityActionsTest, TheRatingOpenerDoesNothingOnceThePlayerHasRated) {
  // The opposite setting to the test above, with no rating window present either. Had the opener
  // looked for one, it would have logged an error, so a count of zero shows that it stopped at
  // this flag.
  SaveManager::SaveData().isReview = true;
  Platform::LogCapture log;
  auto* opener = Step<ActionRateWindowOpener>("Rate", nullptr);
  opener->Execute();
  EXPECT_FALSE(opener->IsExecuting());
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();  // not even looked for
}

TEST_F(UtilityActionsTest, TheInformationOpenerShowsTheLookedUpTextInBlue) {
  auto* inform = AddWindow<Windows::InformWindow>("InformWindow");
  inform->text = Node("Text", inform->gameObject())->AddComponent<Platform::Text>();
  // A starting colour unlike the expected one, so the blue below can only come from the opener.
  inform->text->SetColor({1, 0, 0, 1});  // as a closed information window leaves it
  auto* opener = Step<ActionInfoWindowOpener>("Info", nullptr);
  opener->key = "UTILITY_TEST_NO_SUCH_KEY";
  opener->Execute();
  ASSERT_TRUE(inform->IsOpened());
  // Compared with what GameStrings returns and not with a literal, so the test does not depend on
  // how an unknown key is rendered.
  EXPECT_EQ(inform->text->text(), Text::GameStrings::GetString("UTILITY_TEST_NO_SUCH_KEY"));
  // The comparison is made on floats: the opener has to arrive at the same values as these
  // divisions by 255, for example 29 / 255, about 0.114.
  EXPECT_EQ(inform->text->color(), (Platform::Color{29 / 255.0f, 94 / 255.0f, 137 / 255.0f, 1}));
  EXPECT_TRUE(opener->IsExecuting());
  inform->Disable();
  run.Frames(1);
  EXPECT_FALSE(opener->IsExecuting());
}

// --- Modal pop-ups ----------------------------------------------------------

class ModalMessageTest : public UtilityActionsTest {
 protected:
  // Runs after the fixture's members are constructed, so the engine is already there when the
  // content root is pointed at the test templates.
  void SetUp() override {
    Platform::Resources::Get().SetContentRoot(std::filesystem::path(STORYGAME_TESTS_DIR) / "fixtures/utility");
  }
  // The top overlay with its modal parent, as the story scene has it.
  Platform::Transform* AddTopOverlay() {
    // Returns the modal parent, under which the pop-ups are expected to appear. Without this
    // overlay the scoped step has no parent and reports an error.
    auto* top = Node("Top")->AddComponent<Presentation::TopManager>();
    top->modalMessagePrefabParent = Node("Modal", top->gameObject())->transform();
    return top->modalMessagePrefabParent.get();
  }
};

TEST_F(ModalMessageTest, APopUpHoldsTheStoryUntilItHasClosedAndIgnoresEarlyTaps) {
  Platform::Transform* parent = AddTopOverlay();
  auto* step = Step<GameLogic::ActionShowModalPrefabMessage>("Popup", nullptr);
  step->prefabName = "Note";
  step->Execute();
  ASSERT_TRUE(step->IsExecuting());
  // A plain pointer for use while the pop-up lives. Once it has closed, the test goes back to
  // step->message, which then reads as empty.
  ModalPrefabMessage* message = step->message.get();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->gameObject()->parent(), parent->gameObject());

  run.Frames(30);  // half of allowClickDelay
  message->OnPointerClick();
  // The early tap is dropped, not stored: the trigger is still unset, and a second tap is needed
  // later.
  EXPECT_FALSE(message->animator->IsTriggerSet("Close"));
  // Brings the total to 61 frames, one more than the 60 that make up the one-second delay, so
  // rounding in the frame time cannot leave it short.
  run.Frames(31);
  EXPECT_TRUE(message->isClickAllowed);
  message->OnPointerClick();
  EXPECT_TRUE(message->animator->IsTriggerSet("Close"));
  // The tap only starts the closing animation; the story is held until the pop-up itself has gone.
  EXPECT_TRUE(step->IsExecuting());

  // The 0.2 s closing animation ends by calling Destroy; the pop-up goes at
  // the end of that frame and the step sees it at its next poll.
  run.Frames(11);
  EXPECT_TRUE(step->IsExecuting());
  // The 11 frames so far are about 0.183 s, short of the 0.2 s animation. Three more make 14, past
  // its 12 frames, with room for the removal at the end of a frame and the poll that follows.
  run.Frames(3);
  EXPECT_FALSE(step->IsExecuting());
  EXPECT_FALSE(step->message);
}

TEST_F(ModalMessageTest, TheParticleEffectOutlivesThePopUp) {
  AddTopOverlay();
  auto* step = Step<GameLogic::ActionShowModalPrefabMessage>("Popup", nullptr);
  step->prefabName = "Note";
  step->Execute();
  ModalPrefabMessage* message = step->message.get();
  ASSERT_NE(message, nullptr);
  // Copied out of the message before it is destroyed. The reference turns false once the particle
  // object is gone, so it can be tested safely afterwards.
  Platform::Ref<Platform::GameObject> sparkles = message->particleObject;
  ASSERT_TRUE(sparkles);
  message->Destroy();
  // The effect is detached inside Destroy itself. If it were still a child when the pop-up is
  // removed, it would be removed along with it.
  EXPECT_EQ(sparkles->parent(), nullptr);
  run.Frames(1);
  EXPECT_FALSE(step->message);
  run.Frames(60);  // one of its two seconds
  EXPECT_TRUE(sparkles);
  // In total 1 + 60 + 61 = 122 frames, just past the 120 of its two seconds.
  run.Frames(61);
  EXPECT_FALSE(sparkles);
}

TEST_F(ModalMessageTest, TheNamedParentVariantUsesTheRegisteredObject) {
  // There is no top overlay in this test, so the parent can only have come from the registry. The
  // object's name is the one this variant looks for unless told otherwise.
  Node("Registry")->AddComponent<NamedObjectRegistry>();
  auto* named = Node("ModalMessagePrefabParent")->AddComponent<NamedObject>();
  // The leading :: is required. With the using directive above, the bare name would be ambiguous
  // between the global class and the one in GameLogic.
  auto* step = Step<::ActionShowModalPrefabMessage>("Popup", nullptr);
  step->prefabName = "Note";
  step->Execute();
  ASSERT_NE(step->message.get(), nullptr);
  EXPECT_EQ(step->message->gameObject()->parent(), named->gameObject());
  EXPECT_TRUE(step->IsExecuting());
}

TEST_F(ModalMessageTest, APopUpThatCannotBeShownIsReportedAndTheStoryGoesOn) {
  // The overlay flag asks for a modal parent to exist, and named selects the global variant, which
  // finds its parent through the registry.
  struct Case {
    const char* name;
    bool overlay;
    const char* prefab;
    bool named;
    const char* error;
  };
  // The cases without a parent come first: the overlay, once there, stays.
  const Case cases[] = {
      {"no modal parent", false, "Note", false, "ActionShowModalPrefabMessage at /Popup: there is no modal parent"},
      {"unregistered parent name", false, "Note", true,
       "there is no named object \"ModalMessagePrefabParent\" for the pop-up's parent"},
      {"missing template", true, "Nowhere", false,
       "ActionShowModalPrefabMessage at /Popup: the pop-up template ModalMessages/Nowhere could not be loaded"},
      {"template without a message", true, "Bare", false,
       "the root of the pop-up template ModalMessages/Bare has no ModalPrefabMessage"},
  };
  Platform::Transform* parent = nullptr;
  for (const Case& c : cases) {
    // Created once, at the first case that needs it, and kept for the later ones. Moving such a
    // case ahead of the parentless ones would give those a parent and spoil them.
    if (c.overlay && !parent) parent = AddTopOverlay();
    // One pointer type serves both variants because the global class derives from the scoped one.
    GameLogic::ActionShowModalPrefabMessage* step =
        c.named ? Step<::ActionShowModalPrefabMessage>("Popup", nullptr)
                : Step<GameLogic::ActionShowModalPrefabMessage>("Popup", nullptr);
    step->prefabName = c.prefab;
    Platform::LogCapture log;
    step->Execute();
    EXPECT_FALSE(step->IsExecuting()) << c.name;
    EXPECT_FALSE(step->message) << c.name;
    EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.name << "\n" << log.Dump();
  }
  // The Bare template does load, so a copy is made before its missing message is noticed. Its
  // removal takes effect only as the frame runs, hence one frame before the children are counted.
  run.Frames(1);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->childCount(), 0u);  // the broken copy is gone
}

TEST_F(ModalMessageTest, TheTwoVariantsAreNamedApartInDataFiles) {
  // Data files refer to the global class by its plain name and to the other with its namespace and
  // a dot. The parent name field exists only on the global one, which tells the two results apart.
  const Platform::TypeInfo* plain = Platform::TypeRegistry::Find("ActionShowModalPrefabMessage");
  const Platform::TypeInfo* scoped = Platform::TypeRegistry::Find("GameLogic.ActionShowModalPrefabMessage");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(scoped, nullptr);
  EXPECT_NE(plain->FindField("namedObjectPrefabParent"), nullptr);
  EXPECT_EQ(scoped->FindField("namedObjectPrefabParent"), nullptr);
  EXPECT_NE(scoped->FindField("prefabName"), nullptr);
}

// --- Scene switches ---------------------------------------------------------

TEST_F(UtilityActionsTest, TheSceneLoaderLetsTheNextStepStartAndThatStepIsSaved) {
  // Accepts Puzzle and refuses other names, and puts nothing into the scene.
  run.Engine().Scenes().SetSceneBuilder([](const std::string& name, auto&) { return name == "Puzzle"; });
  auto* loader = Node("Game")->AddComponent<SceneFlow::SceneLoader>();
  auto* manager = Node("Story")->AddComponent<ChapterManager>();
  auto* chapter = Step<Chapter>("Chapter0", manager->gameObject());
  Step<ActionSceneLoader>("ToPuzzle", chapter->gameObject())->sceneName = "Puzzle";
  StoryProbe* after = Probe("After", chapter->gameObject(), /*waits=*/true);

  run.Frames(1);                    // the chapter starts
  EXPECT_EQ(after->executions, 1);  // in the frame of the loader's Execute
  EXPECT_EQ(loader->currentScene, "");
  run.Frames(1);  // the loader switches one frame later
  EXPECT_EQ(loader->currentScene, "Puzzle");
  // The pair is the chapter index followed by the step index. Chapter 0, step 1 is After: the
  // loader at step 0 finished at once, so the game resumes behind it.
  EXPECT_EQ(SaveManager::SaveData().actionDataList, (std::vector<int32_t>{0, 1}));
  EXPECT_NE(run.Engine().Scenes().GetSceneByName("Puzzle"), nullptr);
}

TEST_F(UtilityActionsTest, TheSceneLoaderEndingAChapterStillSwitches) {
  run.Engine().Scenes().SetSceneBuilder([](const std::string& name, auto&) { return name == "Puzzle"; });
  auto* loader = Node("Game")->AddComponent<SceneFlow::SceneLoader>();
  auto* manager = Node("Story")->AddComponent<ChapterManager>();
  auto* first = Step<Chapter>("Chapter0", manager->gameObject());
  Step<ActionSceneLoader>("ToPuzzle", first->gameObject())->sceneName = "Puzzle";
  auto* second = Step<Chapter>("Chapter1", manager->gameObject());
  Probe("Next", second->gameObject(), /*waits=*/true);

  run.Frames(1);  // the first chapter ends and is deactivated at once
  // The loader step sits under this inactive chapter while its switch is still pending, so the
  // delayed switch must not depend on the step's own object staying active.
  EXPECT_FALSE(first->gameObject()->activeSelf());
  run.Frames(1);
  EXPECT_EQ(loader->currentScene, "Puzzle");
  // Chapter 1, step 0: the story has already moved on to Next in the second chapter.
  EXPECT_EQ(SaveManager::SaveData().actionDataList, (std::vector<int32_t>{1, 0}));
}

TEST_F(UtilityActionsTest, TheMainMenuLoaderFinishesAtOnceAndTheMenuLoadsAtTheEndOfTheFrame) {
  run.Engine().Scenes().SetSceneBuilder([](const std::string& name, auto&) { return name == "MainMenu"; });
  auto* loader = Node("Game")->AddComponent<SceneFlow::SceneLoader>();
  // Set beforehand so that the last check can tell an untouched value from one that was never
  // filled in.
  loader->currentScene = "Life";
  auto* step = Step<ActionMainMenuLoader>("ToMenu", nullptr);
  step->Execute();
  EXPECT_FALSE(step->IsExecuting());
  // Execute only requests the menu. The scene must not appear in the middle of the frame, while
  // the step is still running.
  EXPECT_EQ(run.Engine().Scenes().GetSceneByName("MainMenu"), nullptr);
  run.Frames(1);
  EXPECT_NE(run.Engine().Scenes().GetSceneByName("MainMenu"), nullptr);
  EXPECT_EQ(loader->currentScene, "Life");  // the menu is never the current scene
}

// --- The rest ---------------------------------------------------------------

TEST_F(UtilityActionsTest, TheSettingStepsWaitOneFrameOrNoneAndApplyNothing) {
  auto* input = Step<ActionUIManager>("Input", nullptr);
  input->mode = ActionUIManager::Mode::DisableAllInput;
  auto* name = Step<ActionInputName>("Name", nullptr);
  auto* panels = Step<ActionGUIPanels>("Panels", nullptr);
  panels->mode = ActionGUIPanels::Mode::Hide;
  // The list type is spelled out because the two pointers have different classes and no common
  // type could be deduced.
  for (Action* step : std::initializer_list<Action*>{input, name}) {
    step->Execute();
    EXPECT_TRUE(step->IsExecuting());
  }
  panels->Execute();
  // Unlike the two steps above, this one is done before Execute returns and needs no frame.
  EXPECT_FALSE(panels->IsExecuting());
  run.Frames(1);
  EXPECT_FALSE(input->IsExecuting());
  EXPECT_FALSE(name->IsExecuting());
}

TEST_F(UtilityActionsTest, TextSetterAndLogMessage) {
  auto* label = Node("Label")->AddComponent<Platform::Text>();
  auto* setter = Step<ActionTextSetter>("Setter", nullptr);
  setter->descriptionKey = "UTILITY_TEST_KEY";
  setter->descriptionText = label;
  setter->Execute();
  EXPECT_FALSE(setter->IsExecuting());
  EXPECT_EQ(label->text(), Text::GameStrings::GetString("UTILITY_TEST_KEY"));

  // Stays open for the three remaining steps. Their messages differ, so each check can match only
  // its own step.
  Platform::LogCapture log;
  setter->descriptionText = nullptr;
  setter->Execute();
  EXPECT_TRUE(log.Contains("ActionTextSetter at /Setter: descriptionText is not set", LogLevel::Error)) << log.Dump();

  auto* note = Step<ActionLogMessage>("Note", nullptr);
  // The braces have to reach the log unchanged; a message treated as a format string would lose or
  // reject them.
  note->message = "reached {0} the harbour";
  note->Execute();
  EXPECT_FALSE(note->IsExecuting());
  EXPECT_TRUE(log.Contains("reached {0} the harbour", LogLevel::Info)) << log.Dump();

  auto* diary = Step<ActionDiaryRecordAdd>("Diary", nullptr);
  // The id has to show up in the error, so that the log tells which record was not added.
  diary->id = "DIARY_1";
  diary->Execute();
  EXPECT_FALSE(diary->IsExecuting());
  EXPECT_TRUE(log.Contains(
      "ActionDiaryRecordAdd at /Diary: there is no DiaryWindow in the loaded scenes; record DIARY_1", LogLevel::Error))
      << log.Dump();
}

}  // namespace
