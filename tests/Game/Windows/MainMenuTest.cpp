// The real main menu scene on records of every kind: the play buttons'
// labels, the progress lines, replaying, the chapter list; and the
// chapter-opening window paying with a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Economy/KeyDisplayPanelController.h"
#include "Economy/TextCounterDisplay.h"
#include "Game/Presentation/StoryUiFixture.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Presentation/TopManager.h"
#include "Support/ScriptedGameServices.h"
#include "Support/SoundDevice.h"
#include "Text/GameStrings.h"
#include "Windows/ChapterOpenWindow.h"
#include "Windows/CharacterProgressIndicator.h"
#include "Windows/ContentWindow.h"
#include "Windows/InformWindow.h"
#include "Windows/WindowManager.h"

using Persistence::SaveData;
using Persistence::SaveManager;
using Platform::Json;

namespace {

// The path goes into actionDataList, whose first number the tests below use as the current
// chapter. A finished game is marked by a trigger and not by the path.
SaveData Record(int character, std::vector<int32_t> path, bool gameOver = false) {
  SaveData record;
  record.currentCharacterID = character;
  record.actionDataList = std::move(path);
  record.language = "en";
  if (gameOver) record.triggerDataList.emplace_back("GAME_OVER", "TRUE");
  return record;
}

// Expected texts come from the same string tables as the menu, so the tests do not depend on the
// wording.
std::string S(const char* key) { return Text::GameStrings::GetString(key); }

// Uses the scene builder and catalog of the real game data, with preferences in memory, no sound
// device and a sign-in that fails, so that the menu does not depend on the machine or on an
// account.
struct MainMenuTest : StoryUi::Fixture {
  TestSupport::NoSoundDevice sound;

  MainMenuTest() {
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
    TestSupport::ScriptedGameServices::Install().signInSucceeds = false;
    engine.Scenes().SetSceneBuilder(Platform::DataLoader::SceneBuilder());
    engine.Scenes().SetSceneCatalog(Platform::DataLoader::SceneCatalog());
  }
  void Open(const SaveData& record) {
    // The record has to be in place before the scene loads, because the menu takes its labels and
    // progress from it while it is set up.
    SaveManager::SetSaveData(record);
    engine.Scenes().LoadSceneNow("MainMenu");
    // Two seconds let the loaded scene run its start-up before it is looked at or tapped.
    Seconds(2);
  }
  Json Menu() {
    Json snapshot = Platform::Snapshot::Take();
    return snapshot["menu"];
  }
  // Collects one field of every character as strings. Booleans are dumped to "true" or "false", so
  // that labels and flags can be compared in the same way.
  std::vector<std::string> Column(const char* field) {
    Json menu = Menu();
    std::vector<std::string> values;
    for (const Json& c : menu["characters"])
      values.push_back(c[field].is_string() ? c[field].get<std::string>() : c[field].dump());
    return values;
  }

  Platform::LogCapture log;
};

// Characters before the current one can be replayed, the current one can be played and later ones
// are locked. With GAME_OVER set all four can be replayed, whatever the current character is. In
// the last case the path starts with 2, so one chapter is behind the player and the progress reads
// 1/5.
TEST_F(MainMenuTest, LabelsAndProgressFollowTheRecord) {
  struct Case {
    SaveData record;
    std::vector<std::string> labels, enabled, progress;
  };
  const std::string doneTwo = S("CONTENT_WINDOW_PROGRESS") + " 0/4";  // PARRY: four chapters (coming soon is none)
  const std::vector<Case> cases = {
      {Record(1, {}),
       {S("REPLAY"), S("PLAY"), S("NOT_AVAILABLE"), S("NOT_AVAILABLE")},
       {"true", "true", "false", "false"},
       {S("COMPLETED"), doneTwo, S("NOT_AVAILABLE"), S("NOT_AVAILABLE")}},
      {Record(2, {4}, true),
       {S("REPLAY"), S("REPLAY"), S("REPLAY"), S("REPLAY")},
       {"true", "true", "true", "true"},
       {S("COMPLETED"), S("COMPLETED"), S("COMPLETED"), S("COMPLETED")}},
      {Record(0, {2, 7}),
       {S("PLAY"), S("NOT_AVAILABLE"), S("NOT_AVAILABLE"), S("NOT_AVAILABLE")},
       {"true", "false", "false", "false"},
       {S("CONTENT_WINDOW_PROGRESS") + " 1/5", S("NOT_AVAILABLE"), S("NOT_AVAILABLE"), S("NOT_AVAILABLE")}},
  };
  // The same engine loads the menu again for each record, so this also shows that nothing of the
  // previous record remains in the labels.
  for (const Case& c : cases) {
    Open(c.record);
    EXPECT_EQ(Column("label"), c.labels) << c.record.ToCompactJsonText();
    EXPECT_EQ(Column("enabled"), c.enabled) << c.record.ToCompactJsonText();
    EXPECT_EQ(Column("progress"), c.progress) << c.record.ToCompactJsonText();
  }
  EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0) << log.Dump();
}

// Without the flag the result is the first number of the path less one, and never below 0: {6, 1}
// gives 5, while {1}, {0, 3} and an empty path give 0. With the flag its number wins, so {6} with
// "3" gives 3. A flag that is no number gives 0 and a log line, and does not fall back to the
// chapter.
TEST_F(MainMenuTest, CompletedChaptersComeFromTheFlagElseFromTheChapter) {
  struct Case {
    std::vector<int32_t> path;
    const char* flag;
    int completed;
  };
  for (const Case& c : std::vector<Case>{{{}, nullptr, 0},
                                         {{0, 3}, nullptr, 0},
                                         {{1}, nullptr, 0},
                                         {{2}, nullptr, 1},
                                         {{6, 1}, nullptr, 5},
                                         {{6}, "3", 3},
                                         {{6}, "three", 0}}) {
    SaveData record = Record(0, c.path);
    // The key must be spelled exactly like this, as it is the one CompletedChapters looks up.
    if (c.flag) record.triggerDataList.emplace_back("CurrentCharacterCopmlete", c.flag);
    EXPECT_EQ(Windows::CharacterProgressIndicator::CompletedChapters(record), c.completed)
        << record.ToCompactJsonText();
  }
  EXPECT_TRUE(log.Contains("not a whole number")) << log.Dump();
}

TEST_F(MainMenuTest, ReplayingAnEarlierStoryAsksAndKeepsCoinsAndKeys) {
  // The player is at the third character and taps the first, which is already complete. Coins and
  // keys get values other than zero so that losing them would show.
  SaveData record = Record(2, {3, 1});
  record.cointCount = 30;
  record.keyCount = 4;
  Open(record);
  Json menu = Menu();
  // The first entry is indexed right below, so a wrong size has to stop the test here.
  ASSERT_EQ(menu["characters"].size(), 4u);
  // The snapshot gives the scene path of each character's button, which saves the test from
  // knowing the layout of the scene.
  Tap(engine.Scenes().FindObject(menu["characters"][0]["path"].get<std::string>()));
  Seconds(0.5f);
  Windows::InformWindow* inform = Windows::WindowManager::Instance()->Get<Windows::InformWindow>();
  ASSERT_TRUE(inform->IsOpened());
  EXPECT_EQ(inform->text->text(), S("INFORM_WINDOW_REPLAY"));
  EXPECT_EQ(SaveManager::SaveData().currentCharacterID, 2);                         // nothing yet
  engine.Scenes().SetSceneBuilder([](const std::string&, auto&) { return true; });  // the story is not needed
  // Confirming is what changes the record: the character becomes 0 and the path is emptied, so the
  // story starts from its beginning.
  inform->OnClickButton();
  Frames(1);
  const SaveData& now = SaveManager::SaveData();
  EXPECT_EQ(now.currentCharacterID, 0);
  EXPECT_TRUE(now.actionDataList.empty());
  EXPECT_EQ(now.cointCount, 30);
  EXPECT_EQ(now.keyCount, 4);
}

TEST_F(MainMenuTest, TheChapterListHasARowPerChapterAndMarksThoseBeforeTheCurrent) {
  // The first number of the path makes chapter 5 the current one, so rows 1 to 4 are marked as
  // completed and row 5 is not.
  SaveManager::SetSaveData(Record(0, {5, 2}));
  // Titles and descriptions set here give the later rows known texts; row 12 is compared with
  // "Title 12" below. They are set before the scene loads because the rows are built with it.
  for (int i = 3; i <= 12; ++i) {
    Text::GameStrings::SetString("C" + std::to_string(i) + "_TITLE_1", "Title " + std::to_string(i));
    Text::GameStrings::SetString("C" + std::to_string(i) + "_DESCRIPTION", "About " + std::to_string(i));
  }
  engine.Scenes().LoadSceneNow("MainMenu");
  Seconds(2);
  EXPECT_EQ(Menu()["chapters"].size(), 0u);  // built, but hidden while the window is closed
  Tap(engine.Scenes().FindObject("/Menu/Chapters"));
  Seconds(0.5f);
  Json menu = Menu();
  // The loop and the title checks index up to row 11, hence an assertion that ends the test. The
  // dump shows what the menu held instead.
  ASSERT_EQ(menu["chapters"].size(), 12u) << menu.dump();
  // The braces make an array with one element, so this also says that no other window is open.
  EXPECT_EQ(menu["windows"], Json{"ContentWindow"});
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(menu["chapters"][i]["index"], i + 1);
    // i counts from 0 and chapters from 1. With chapter 5 current, i = 3 is chapter 4 and
    // completed, i = 4 is chapter 5 and not.
    EXPECT_EQ(menu["chapters"][i]["completed"], i + 1 < 5) << i;
  }
  EXPECT_EQ(menu["chapters"][0]["title"], S("C1_TITLE_1"));
  EXPECT_EQ(menu["chapters"][11]["title"], "Title 12");
  Tap(engine.Scenes().FindObject(menu["chapters"][0]["path"].get<std::string>()));  // a row closes the list
  Seconds(0.5f);
  EXPECT_EQ(Menu()["windows"], Json::array());
}

// The chapter-opening window of the story scene, with the key counter of the top overlay.
struct ChapterOpenTest : StoryUi::Fixture {
  // Wires just enough for the window to pay: a key counter whose button counts its presses, known
  // to the rest of the game through the TopManager, and the window with its two texts and its
  // close button.
  ChapterOpenTest() {
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
    auto* top = Canvas("Top", 10);
    auto* manager = top->AddComponent<Presentation::TopManager>();
    keysObject = Rect("Keys", top, {150, 1850}, {300, 100});
    keysObject->AddComponent<Platform::Image>();
    keyButton = keysObject->AddComponent<Platform::Button>();
    // This replaces whatever the real button would open, so a test can tell that the window sent
    // the player to the key counter.
    keyButton->onClick.AddListener([this] { ++keyButtonPresses; });
    keys = keysObject->AddComponent<Economy::KeyDisplayPanelController>();
    manager->keyDisplayPanelController = keys;

    auto* windows = Rect("Windows", Canvas("WindowsCanvas", 20), {540, 960}, {1080, 1920});
    windows->AddComponent<Windows::WindowManager>();
    window = MakeWindow<Windows::ChapterOpenWindow>(windows, "ChapterOpenWindow");
    window->descriptionText =
        Rect("Description", window->gameObject(), {400, 400}, {700, 300})->AddComponent<Platform::Text>();
    window->bttnText = Rect("Caption", window->gameObject(), {400, 100}, {400, 100})->AddComponent<Platform::Text>();
    auto* close = Rect("Close", window->gameObject(), {750, 550}, {90, 90});
    close->AddComponent<Platform::Image>();
    window->bttnClose = close->AddComponent<Platform::Button>();
  }
  // Sets chapter 1 as the current one with the given number of keys, then opens the window and
  // waits until its opening animation is over. The record is set before Open because the window
  // takes its description from the current chapter.
  void OpenWith(int keyCount) {
    SaveData record = Record(0, {1, 30});
    record.keyCount = keyCount;
    SaveManager::SetSaveData(record);
    Frames(1);
    window->Open();
    Seconds(0.5f);
  }

  TestSupport::NoSoundDevice sound;
  Platform::LogCapture log;  // the bare key counter reports its missing display and fly
  Platform::GameObject* keysObject = nullptr;
  Platform::Button* keyButton = nullptr;
  Economy::KeyDisplayPanelController* keys = nullptr;
  Windows::ChapterOpenWindow* window = nullptr;
  int keyButtonPresses = 0;
};

// With no key the press is passed on to the key counter's button. The window stays open with its
// close button usable, so the player can still leave or come back with a key.
TEST_F(ChapterOpenTest, WithoutAKeyNothingIsSpentAndTheKeyCounterIsPressed) {
  OpenWith(0);
  EXPECT_EQ(window->descriptionText->text(), S("C1_CLIFFHANGER"));
  window->OnButtonPress();
  // Longer than the time a paid opening takes to close the window, so a delayed close would be
  // caught too.
  Seconds(2);
  EXPECT_EQ(SaveManager::SaveData().keyCount, 0);
  EXPECT_EQ(keyButtonPresses, 1);
  EXPECT_TRUE(window->IsOpened());
  EXPECT_TRUE(window->bttnClose->interactable());
}

// The key is taken at the first press and the close button is locked at once, while the window
// itself waits for 1.5 s. The samples lie on both sides of that: still open at 1.4 s, closing at
// 1.55 s and closed at 2 s.
TEST_F(ChapterOpenTest, WithTwoKeysOneIsSpentAndTheWindowsClose1Point5SecondsLater) {
  OpenWith(2);
  window->OnButtonPress();
  window->OnButtonPress();  // a second press while it closes spends nothing
  EXPECT_EQ(SaveManager::SaveData().keyCount, 1);
  EXPECT_FALSE(window->bttnClose->interactable());
  Seconds(1.4f);
  EXPECT_TRUE(window->IsOpened());
  Seconds(0.15f);
  // Closing (the wait is over, its animation runs): a press there still spends nothing.
  window->OnButtonPress();
  // Brings the total to 2 s, which leaves 0.5 s after the wait for the closing animation.
  Seconds(0.45f);
  EXPECT_FALSE(window->IsOpened());
  EXPECT_EQ(SaveManager::SaveData().keyCount, 1);
  EXPECT_EQ(keyButtonPresses, 0);
}

TEST_F(ChapterOpenTest, ATapBesideTheWindowDoesNotOpenTheChapterForNothing) {
  OpenWith(0);
  // Calls the handler for a click on the fade behind the windows directly. This window must not
  // treat it as a dismissal, as closing it that way would let the player past without paying.
  Windows::WindowManager::Instance()->OnFadePointerClick();
  Seconds(1);
  EXPECT_TRUE(window->IsOpened());
  EXPECT_EQ(SaveManager::SaveData().keyCount, 0);
}

}  // namespace
