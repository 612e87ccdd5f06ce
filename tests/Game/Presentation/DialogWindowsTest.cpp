/*
 * The dialog tests play story lines through real steps and windows: texts are registered by key, a
 * step on its own object is executed, game time is advanced, and a tap ends the line. Time passes
 * only while frames are run, at 1/60 s each, so a check sees an exact moment of an opening, a
 * change of line or a close. A step goes on executing until a tap arrives after the input block
 * has gone, which is why tests wait about half a second before TapDialog. The remaining tests
 * cover the cross-fade between emotion images, the stripping of speaker prefixes without any UI,
 * and a chapter that starts its lines by itself and obeys keys.
 */
#include <gtest/gtest.h>

#include "Game/Presentation/DialogFixture.h"
#include "Game/Presentation/StoryUiFixture.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Tween/TweenManager.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/UIQueries.h"
#include "Presentation/ActionCharacterDialog.h"
#include "Presentation/ActionDialogCloser.h"
#include "Presentation/ActionMainCharacterDialog.h"
#include "Presentation/ActionNarrativeDialog.h"
#include "Presentation/ActionNotCharacterDialog.h"
#include "Presentation/CharacterEmotionsController.h"
#include "Presentation/SpeakerPrefix.h"

using namespace Presentation;
using DialogTest::Frames;
using DialogTest::Seconds;
using DialogTest::TapDialog;
using Mode = CharacterEmotionsController::EmotionsMode;

namespace {

// The base constructor creates the engine and the scene before this one runs, so BuildDialogUi
// already has a scene to put its objects in.
struct DialogWindowsTest : StoryUi::Fixture {
  DialogWindowsTest() { ui = DialogTest::BuildDialogUi(); }

  // Without a parent the object lands at the scene root and runs only when the test calls Execute.
  // The chapter test passes a parent, because there the hierarchy decides which steps are run and
  // in which order.
  template <class T>
  static T* Step(const std::string& name, Platform::GameObject* parent = nullptr) {
    return Platform::GameObject::Create(name, parent ? parent->transform() : nullptr)->AddComponent<T>();
  }
  static ActionNarrativeDialog* Narration(const std::string& key, Platform::GameObject* parent = nullptr) {
    auto* step = Step<ActionNarrativeDialog>(key, parent);
    step->SetID(key);
    return step;
  }
  // The main-character step takes no speaker: if constexpr drops the SetCharacterID call at
  // compile time for that type, so its callers pass an empty string. For the other types the
  // speaker is the character ID, not the displayed name.
  template <class T = ActionCharacterDialog>
  static T* Line(const std::string& key, const std::string& speaker, Mode mode,
                 Platform::GameObject* parent = nullptr) {
    auto* step = Step<T>(key, parent);
    step->SetID(key);
    step->SetEmotionsMode(mode);
    if constexpr (!std::is_same_v<T, ActionMainCharacterDialog>) step->SetCharacterID(speaker);
    return step;
  }
  static std::string Shown(const DialogWindowController* window) { return window->DescriptoinText(); }
  // Execute alone does not move the animator, so callers run one frame before they ask for the
  // state.
  static std::string State(const DialogWindowController* window) {
    return window->GetComponent<Platform::Animator>()->GetCurrentStateName();
  }

  DialogTest::DialogUi ui;
};

}  // namespace

TEST_F(DialogWindowsTest, ANarrationLineIsBlockedWhileItOpensAndCompletesOnTheTap) {
  DialogTest::Lines({{"N1", "Утро было тихим."}});
  ActionNarrativeDialog* line = Narration("N1");

  line->Execute();
  // The block comes at once and holds through the 0.2 s before the window
  // shows; the narration also stored the game.
  EXPECT_TRUE(line->IsExecuting());
  EXPECT_EQ(ui.Blocks(), 1);
  EXPECT_EQ(ui.dialogs->currenteWindow.get(), ui.narrative);
  EXPECT_TRUE(Platform::Preferences::Store().HasKey(Persistence::SaveManager::playerPrefsSaveKey));
  // 0.15 s is 9 frames, still short of the 12 frames that make up the 0.2 s delay.
  Seconds(0.15f);
  EXPECT_FALSE(ui.narrative->gameObject()->activeSelf());
  EXPECT_EQ(Shown(ui.narrative), "");

  // 9 + 6 = 15 frames, or 0.25 s, is past the delay but still inside the opening animation.
  Seconds(0.1f);  // opened: the animation has written the line, still blocked
  EXPECT_TRUE(ui.narrative->gameObject()->activeSelf());
  EXPECT_EQ(Shown(ui.narrative), "Утро было тихим.");
  EXPECT_EQ(ui.Blocks(), 1);
  TapDialog();
  EXPECT_TRUE(line->IsExecuting()) << "a tap during the opening must not reach the window";

  Seconds(0.3f);
  EXPECT_EQ(ui.Blocks(), 0);
  Platform::Json dialog = Platform::Snapshot::Take()["dialog"];
  EXPECT_EQ(dialog["window"], "narrative");
  EXPECT_EQ(dialog["text"], "Утро было тихим.");
  // A narration has no speaker, which the snapshot reports as a JSON null and not as an empty
  // string.
  EXPECT_TRUE(dialog["speaker"].is_null());

  TapDialog();
  EXPECT_FALSE(line->IsExecuting());
  // The finished step has taken its handler off the window. If it stayed, the next tap would reach
  // a step that is already over.
  EXPECT_TRUE(ui.narrative->ClickDialog().Empty());
  EXPECT_TRUE(ui.narrative->gameObject()->activeSelf()) << "the window keeps its line after the tap";
  TapDialog();  // a tap without a running step does nothing
  EXPECT_FALSE(line->IsExecuting());
}

TEST_F(DialogWindowsTest, TheNextLineInTheSameWindowPlaysNextAndChangesTheTextAtSetText) {
  DialogTest::Lines({{"N1", "Первая."}, {"N2", "Вторая."}});
  Narration("N1")->Execute();
  // 36 frames cover the 0.2 s delay and the opening, so the block is gone and the tap counts.
  Seconds(0.6f);
  TapDialog();

  ActionNarrativeDialog* second = Narration("N2");
  second->Execute();
  EXPECT_EQ(ui.Blocks(), 1);
  Frames(1);
  EXPECT_EQ(State(ui.narrative), "Next");
  EXPECT_EQ(Shown(ui.narrative), "Первая.") << "the text changes only when the animation calls SetText";
  // The flag is sampled on every frame, since a quick close and reopen could fall between two
  // distant checks and go unnoticed.
  bool stayedOpen = true;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    stayedOpen = stayedOpen && ui.narrative->gameObject()->activeSelf();
  }
  EXPECT_TRUE(stayedOpen) << "no close and reopen";
  EXPECT_EQ(Shown(ui.narrative), "Вторая.");
  EXPECT_EQ(ui.Blocks(), 0);
  TapDialog();
  EXPECT_FALSE(second->IsExecuting());
}

TEST_F(DialogWindowsTest, AnotherWindowClosesTheCurrentOneAndOpensAfterTheDelay) {
  // The displayed name is a text of its own, keyed by the character ID plus _NAME.
  DialogTest::Lines({{"N1", "Звонок."}, {"D1", "Кэрри (удивл): Уже?"}, {"KERRY_NAME", "Кэрри"}});
  Narration("N1")->Execute();
  Seconds(0.6f);
  TapDialog();

  ActionCharacterDialog* line = Line("D1", "KERRY", Mode::Surprised);
  line->Execute();
  // The manager switches its current window within Execute, before either window has changed on
  // screen.
  EXPECT_EQ(ui.dialogs->currenteWindow.get(), ui.character);
  EXPECT_EQ(ui.character->transform()->GetSiblingIndex(), DialogsManeger::currentWindowSiblingIndex);
  Frames(1);
  EXPECT_EQ(State(ui.narrative), "Closing");
  // 1 + 9 = 10 frames since Execute: the old window has finished closing, while the new one waits
  // for frame 12. The 6 frames that follow bring the count to 16, past the delay.
  Seconds(0.15f);
  EXPECT_FALSE(ui.narrative->gameObject()->activeSelf());
  EXPECT_FALSE(ui.character->gameObject()->activeSelf()) << "still within its 0.2 s";
  Seconds(0.1f);
  EXPECT_TRUE(ui.character->gameObject()->activeSelf());

  Seconds(0.5f);
  EXPECT_EQ(ui.Blocks(), 0);
  EXPECT_EQ(Shown(ui.character), "Уже?");
  EXPECT_EQ(ui.character->CharacterName(), "Кэрри");
  // The window does not own a copy of the figure: the shared figure object is moved under the
  // window's anchor.
  EXPECT_EQ(ui.Figure("KERRY")->transform()->parent(), ui.character->characterAnchor.get());
  // The window frame is tinted with the colour that the manager holds for the emotion, looked up
  // by the enum's integer value.
  const Platform::Color surprised = ui.dialogs->GetEmotionsColor(static_cast<int>(Mode::Surprised));
  const Platform::Color frame = ui.character->windows->color();
  EXPECT_NEAR(frame.r, surprised.r, 1e-4);
  EXPECT_NEAR(frame.b, surprised.b, 1e-4);
  Platform::Json dialog = Platform::Snapshot::Take()["dialog"];
  EXPECT_EQ(dialog["window"], "character");
  EXPECT_EQ(dialog["speaker"], "KERRY");
  EXPECT_EQ(dialog["emotion"], "Surprised");
}

TEST_F(DialogWindowsTest, ClosingAWindowThatHasNotShownYetKeepsItCurrentAndItStillOpens) {
  DialogTest::Lines({{"N1", "Тишина."}});
  Narration("N1")->Execute();
  // No frame has run since Execute, so the window is current but its object is still inactive. The
  // close request must not cancel the opening, or the running step would have no window to be
  // tapped in.
  ui.dialogs->CloseCurrentDialog();
  EXPECT_EQ(ui.dialogs->currenteWindow.get(), ui.narrative);
  Seconds(0.6f);
  EXPECT_TRUE(ui.narrative->gameObject()->activeSelf());
  EXPECT_EQ(ui.Blocks(), 0);

  // Now the window is open, so the same call works: the current pointer is cleared at once, and
  // input stays blocked until the closing animation is over.
  ui.dialogs->CloseCurrentDialog();
  EXPECT_EQ(ui.dialogs->currenteWindow.get(), nullptr);
  EXPECT_EQ(ui.Blocks(), 1);
  Seconds(0.2f);
  EXPECT_FALSE(ui.narrative->gameObject()->activeSelf());
  EXPECT_EQ(ui.Blocks(), 0);
  EXPECT_EQ(Platform::Snapshot::Take()["dialog"]["window"], "none");
}

TEST_F(DialogWindowsTest, AnEmotionChangeCrossFadesTheUpperImage) {
  auto* figure = UIManager::GetCharacter("CHLOE");
  ASSERT_NE(figure, nullptr);
  // The emotions array is indexed by the enum value, so the order of the images must match the
  // order of EmotionsMode.
  auto image = [&](Mode m) { return figure->emotions[static_cast<size_t>(m)].get(); };
  auto alpha = [&](Mode m) { return image(m)->GetComponent<Platform::Image>()->alpha(); };
  // The field fading names the image whose alpha moves. From Sad the old image fades out, so it is
  // Sad itself; from Neutral to Evil the new image fades in, so it is Evil.
  struct Case {
    Mode from, to, fading;
  };
  // The upper image of the two fades: the new one in, or the old one out.
  for (const Case& c : {Case{Mode::Sad, Mode::Сheerful, Mode::Sad}, Case{Mode::Neutral, Mode::Evil, Mode::Evil}}) {
    SCOPED_TRACE(CharacterEmotionsController::EmotionName(c.to));
    figure->SetCharacterEmotionsMode(c.from);
    Seconds(0.3f);
    ASSERT_TRUE(image(c.from)->activeSelf());

    figure->SetCharacterEmotionsMode(c.to);
    EXPECT_TRUE(image(c.from)->activeSelf());
    EXPECT_TRUE(image(c.to)->activeSelf());
    // Four frames are 0.067 s, which is well inside the fade and leaves the alpha clear of both
    // ends.
    Frames(4);
    EXPECT_GT(alpha(c.fading), 0.05f);
    EXPECT_LT(alpha(c.fading), 0.95f);
    Frames(6);  // 0.15 s in all
    EXPECT_FALSE(image(c.from)->activeSelf());
    EXPECT_TRUE(image(c.to)->activeSelf());
    // An image that was faded out must get its full alpha back once it is inactive, or it would be
    // invisible when its emotion is next shown.
    for (int m = 0; m < 5; ++m) EXPECT_FLOAT_EQ(alpha(static_cast<Mode>(m)), 1.0f) << m;
  }

  // The second case left the figure at Evil, so setting Evil again is the repeat. The count is
  // compared with its earlier value because other tweens may be running.
  const size_t tweens = Platform::TweenManager::Get().ActiveCount();
  figure->SetCharacterEmotionsMode(Mode::Evil);
  EXPECT_EQ(Platform::TweenManager::Get().ActiveCount(), tweens) << "the same emotion again starts nothing";
}

TEST_F(DialogWindowsTest, TheDoubleWindowSendsTheOldSpeakerBackWhileTheNewOneComesIn) {
  DialogTest::Lines({{"D1", "Кэрри: Привет."},
                     {"D2", "Кэрри (весел): Как дела?"},
                     {"D3", "Отец (зл): Домой!"},
                     {"DAD_NAME", "Отец"}});
  Platform::GameObject* kerry = ui.Figure("KERRY");
  Platform::GameObject* dad = ui.Figure("DAD");
  Line("D1", "KERRY", Mode::Neutral)->Execute();
  Seconds(0.6f);
  TapDialog();

  Line("D2", "KERRY", Mode::Сheerful)->Execute();  // the same speaker: a plain Next
  Frames(1);
  EXPECT_EQ(State(ui.character), "Next");
  EXPECT_EQ(kerry->transform()->parent(), ui.character->characterAnchor.get());
  Seconds(0.4f);
  TapDialog();

  ActionCharacterDialog* change = Line("D3", "DAD", Mode::Evil);
  change->Execute();
  // Both figures change anchors within Execute, before a frame runs, so the NextChar animation
  // starts with the old speaker at the back anchor and the new one at the front.
  EXPECT_EQ(kerry->transform()->parent(), ui.character->characterAnchorBack.get());
  EXPECT_EQ(dad->transform()->parent(), ui.character->characterAnchor.get());
  EXPECT_EQ(ui.Blocks(), 1);
  Frames(1);
  EXPECT_EQ(State(ui.character), "NextChar");
  Seconds(0.5f);
  // ReAttachCharacterController ended the animation.
  EXPECT_EQ(kerry->transform()->parent(), UIManager::PoolCharactersAnchor());
  EXPECT_EQ(ui.character->characterAnchorBack->childCount(), 0u);
  EXPECT_EQ(ui.Blocks(), 0);
  EXPECT_EQ(Shown(ui.character), "Домой!");
  EXPECT_EQ(ui.character->CharacterName(), "Отец");
  EXPECT_EQ(ui.character->currentCharacterController.get(), UIManager::GetCharacter("DAD"));
  TapDialog();
  EXPECT_FALSE(change->IsExecuting());
}

TEST_F(DialogWindowsTest, ASpeakerWithoutAFigureStillGetsTheLineAndTheErrorNamesTheID) {
  DialogTest::Lines({{"U1", "Голос: Кто здесь?"}, {"GHOST_NAME", "Голос"}});
  // The capture has to exist before Execute, because the error is logged during that call.
  Platform::LogCapture log;
  auto* line = Line<ActionNotCharacterDialog>("U1", "GHOST", Mode::Neutral);
  line->Execute();
  EXPECT_TRUE(log.Contains("GHOST", Platform::LogLevel::Error)) << log.Dump();
  Seconds(0.6f);
  EXPECT_EQ(Shown(ui.notCharacter), "Кто здесь?");
  EXPECT_EQ(ui.notCharacter->CharacterName(), "Голос");
  EXPECT_EQ(ui.notCharacter->characterAnchor->childCount(), 0u);
  // The snapshot gives the character ID even when no figure exists for it, while the window shows
  // the name text.
  EXPECT_EQ(Platform::Snapshot::Take()["dialog"]["speaker"], "GHOST");
  TapDialog();
  EXPECT_FALSE(line->IsExecuting());
}

TEST_F(DialogWindowsTest, TheBottomBarOpensByItselfOnlyAfterNarrationOrCharacterLines) {
  DialogTest::Lines({{"N1", "Вечер."}, {"M1", "Хлои: Пора."}, {"N2", "Ночь."}});
  Narration("N1")->Execute();
  Seconds(9.0f);
  Narration("N2")->Execute();  // a new line restarts the wait
  // 18 s have now passed since N1 but only 9 s since N2. If N2 had not restarted the wait, the bar
  // would be up, since the next check finds it open 10.2 s after N2.
  Seconds(9.0f);
  EXPECT_FALSE(ui.bar->IsVisible());
  Seconds(1.2f);
  EXPECT_TRUE(ui.bar->IsVisible());

  Line<ActionMainCharacterDialog>("M1", "", Mode::Neutral)->Execute();
  Seconds(0.5f);
  EXPECT_FALSE(ui.bar->IsVisible()) << "a new line hides the bar";
  // 0.5 + 11 = 11.5 s is longer than the 10.2 s that were enough after a narration line, so the
  // bar is held back by the kind of window and not by the time.
  Seconds(11.0f);
  EXPECT_FALSE(ui.bar->IsVisible()) << "the main-character window never opens the bar";
}

TEST_F(DialogWindowsTest, NoSpeakerPrefixEverReachesTheScreen) {
  DialogTest::Lines({{"N1", "Хлои (весел): Мысли вслух."},
                     {"M1", "Хлои (грустн): Опять дождь."},
                     {"D1", "Мистер Пристли: Садитесь."},
                     {"U1", "Тёмный силуэт (зл): Уходи."}});
  // The step is held as the base Action, so that one loop can run four different step types.
  struct Case {
    GameLogic::Action* step;
    DialogWindowController* window;
    const char* shown;
  };
  const Case cases[] = {
      {Narration("N1"), ui.narrative, "Мысли вслух."},
      {Line<ActionMainCharacterDialog>("M1", "", Mode::Sad), ui.main, "Опять дождь."},
      {Line("D1", "MR_PRIESTLEY", Mode::Neutral), ui.character, "Садитесь."},
      {Line<ActionNotCharacterDialog>("U1", "SILHOUETTE", Mode::Evil), ui.notCharacter, "Уходи."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    c.step->Execute();
    Seconds(0.7f);
    EXPECT_EQ(Shown(c.window), c.shown);
    // Every visible text is searched, not just the window's own, for the bracket and colon that
    // end an emotion prefix. A prefix without an emotion, as in D1, is caught by the exact
    // comparison before it.
    for (const auto& text : Platform::UIQueries::VisibleTexts())
      EXPECT_EQ(text.text.find("): "), std::string::npos) << text.text;
    TapDialog();
  }
}

// The kept lines mark the limits of the rule: a colon after ordinary words, after a full stop,
// between digits, or after a bracket with no speaker before it drops nothing. A line that is only
// a prefix becomes empty, and an empty line stays empty.
TEST(SpeakerPrefix, OnlyASpeakerAndEmotionBeforeTheColonIsDropped) {
  const std::pair<const char*, const char*> cases[] = {
      {"Хлои (весел): Привет!", "Привет!"},
      {"Мистер Пристли (нейтральн): Садитесь.", "Садитесь."},
      {"Cилуэт (без портрета): ...", "..."},
      {"Тёмный силуэт (зл): Уходи.", "Уходи."},
      {"Chloe (cheerful): Hi!", "Hi!"},
      {"Мистер Эванс: Тише.", "Тише."},
      {"Кэрри:", ""},
      {"Он сказал: «Нет».", "Он сказал: «Нет»."},
      {"Утро. Время: семь.", "Утро. Время: семь."},
      {"Счёт 2:1", "Счёт 2:1"},
      {"Просто строка.", "Просто строка."},
      {"(шёпот): тихо", "(шёпот): тихо"},
      {"", ""},
  };
  for (const auto& [line, shown] : cases) EXPECT_EQ(SpeakerPrefix::Strip(line), shown) << line;
}

TEST_F(DialogWindowsTest, SpaceTapsTheLineAndEscapeStepsBackToTheEarlierLine) {
  DialogTest::Lines({{"N1", "Раз."}, {"N2", "Два."}});
  // The hierarchy is the script: the manager holds the chapter, and the chapter holds its steps in
  // playing order. No step is executed by hand here.
  auto* manager = Step<GameLogic::ChapterManager>("Story");
  auto* chapter = Step<GameLogic::Chapter>("Chapter0", manager->gameObject());
  ActionNarrativeDialog* first = Narration("N1", chapter->gameObject());
  ActionNarrativeDialog* second = Narration("N2", chapter->gameObject());
  Frames(1);  // the manager starts the chapter
  ASSERT_TRUE(first->IsExecuting());

  Platform::KeyInput::Get().Press("space");
  Frames(1);
  EXPECT_TRUE(first->IsExecuting()) << "keys obey the input blocker";
  Seconds(0.6f);
  // The same key that was ignored during the opening now acts as a tap. Two frames leave room for
  // the first line to complete and the chapter to start the second.
  Platform::KeyInput::Get().Press("space");
  Frames(2);
  EXPECT_FALSE(first->IsExecuting());
  ASSERT_TRUE(second->IsExecuting());
  Seconds(0.5f);
  EXPECT_EQ(Shown(ui.narrative), "Два.");

  // The second line is still waiting for its tap when the story steps back, so one step object
  // must be able to run more than once.
  Platform::KeyInput::Get().Press("escape");
  Frames(1);
  EXPECT_TRUE(first->IsExecuting()) << "the earlier line runs again";
  Seconds(0.5f);
  EXPECT_EQ(Shown(ui.narrative), "Раз.");
  // Enter works like space, and completing the repeated line leads forward to the second one
  // again.
  Platform::KeyInput::Get().Press("enter");
  Frames(2);
  EXPECT_FALSE(first->IsExecuting());
  EXPECT_TRUE(second->IsExecuting());
}
