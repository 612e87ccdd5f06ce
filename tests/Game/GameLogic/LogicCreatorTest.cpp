/*
 * Tests how LogicCreator turns a screenplay, lines of "key = text" mixed with # markers, into a
 * chapter's tree of step objects. The table tests call its static lookups directly with the text
 * of one line. The chapter tests write a screenplay into a content folder, have GeneratorRun
 * generate one chapter from it, and compare the names, order and nesting of the steps before
 * looking into single ones. The captured log shows which lines were reported instead of becoming
 * steps.
 */
#include <gtest/gtest.h>

#include "Audio/ActionMusicPlayer.h"
#include "Game/GameLogic/GeneratorTestSupport.h"
#include "GameLogic/ActionComingSoon.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/ChapterManager.h"
#include "GameLogic/LogicCreator.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Resources/Resources.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/ActionChangeDialog.h"
#include "Presentation/ActionCharacterDialog.h"
#include "Presentation/ActionHeaderShow.h"
#include "Presentation/ActionNarrativeDialog.h"
#include "Presentation/ActionNotCharacterDialog.h"
#include "Text/GameStrings.h"

using namespace GameLogic;
using Emotion = LogicCreator::EmotionsMode;
namespace fs = std::filesystem;

namespace {

using GeneratorTest::GeneratorRun;
using GeneratorTest::Names;
using GeneratorTest::ScreenplayContent;

// A lookup goes through its table in a fixed order and stops at the first keyword found anywhere
// in the text. Reordering a table can therefore change results even when no keyword changes.
TEST(LogicCreatorTables, BackgroundsSongsSpeakersAndEmotionsTakeTheFirstKeywordContained) {
  Platform::LogCapture log;
  // ШКОЛЬНЫЙ ДВОР is contained in the first three lines, so the longer keywords have to be tried
  // before it. If it came first, all three would give schoolyard1 instead of schoolyard3,
  // schoolyard2 and schoolyard1.
  const std::pair<const char*, const char*> backgrounds[] = {
      {"#БЭК: НОЧНОЙ ШКОЛЬНЫЙ ДВОР", "schoolyard3"},  // before ШКОЛЬНЫЙ ДВОР
      {"#БЭК: ШКОЛЬНЫЙ ДВОР2", "schoolyard2"},
      {"#БЭК: ШКОЛЬНЫЙ ДВОР", "schoolyard1"},
      {"#БЭК: ЛЕС", "forest1"},
      {"#БЭК: КАБИНЕТ ДИРЕКТОРА", "director_office"},
      {"#БЭК: СПАЛЬНЯ РОДИТЕЛЕЙ ОЛИВИИ", "bedroom_parents"},
      {"#БЭК: ПРИСТАНЬ, НОЧЬ", "jetty"},
      {"#БЭК: АКТОВЫЙ ЗАЛ", "assembly_hall"},
      {"#БЭК: КОМНАТА ТАЙЛЕРА, НОЧЬ", "tyler_room"},
      {"#БЭК: ЛОДОЧНАЯ СТАНЦИЯ", "boathouse"},
      {"#БЭК: ПЛЯЖ", ""},
  };
  for (auto [line, id] : backgrounds) EXPECT_EQ(LogicCreator::GetBackgroundID(line), id) << line;
  // An unknown place gives an empty ID and also an error that quotes the whole marker, so the
  // author of the screenplay can find the line.
  EXPECT_TRUE(log.Contains("#БЭК: ПЛЯЖ have not BackgroundID", Platform::LogLevel::Error)) << log.Dump();

  // Two keywords may share a song: СТРАШНАЯ and ТРЕВОЖНАЯ both give disturbing. An unknown mood
  // behaves like an unknown place, with an empty ID and an error.
  const std::pair<const char*, const char*> songs[] = {{"#МУЗЫКА: СТРАШНАЯ", "disturbing"},
                                                       {"#МУЗЫКА: ТРЕВОЖНАЯ", "disturbing"},
                                                       {"#МУЗЫКА: ВЕСЕЛАЯ", "funny"},
                                                       {"#МУЗЫКА: ТОРЖЕСТВЕННАЯ", "solemn"},
                                                       {"#МУЗЫКА: ДЖАЗ", ""}};
  for (auto [line, id] : songs) EXPECT_EQ(LogicCreator::GetSongID(line), id) << line;
  EXPECT_TRUE(log.Contains("#МУЗЫКА: ДЖАЗ have not SongID", Platform::LogLevel::Error));

  // The whole line is searched, not just the name before the bracket, so a character who is merely
  // mentioned can be taken for the speaker.
  const std::pair<const char*, const char*> speakers[] = {
      {"Мистер Эванс (весел): Итак.", "MR_EVANS"},
      {"Эванс (зл): Тихо.", "MR_EVANS"},
      {"Хлои (весел): Привет.", "CHLOE"},
      {"Кэрри (удивл): Хлои (весел) сказала...", "CHLOE"},  // the table's order, not the text's
      {"Отец (грустн): Ну.", "DAD"},
      {"Мама (грустн): Прости.", "MUM"},
      {"Тёмный силуэт (зл): Тише.", "SILHOUETTE"},
      {"C\u0438\u043b\u0443\u044d\u0442 (зл): Тише.", "SILHOUETTE"},  // Latin C first
      {"Силуэт (зл): Тише.", ""},                                     // Cyrillic capital: no speaker
      {"Chloe (cheerful): Hi.", ""},
  };
  for (auto [text, id] : speakers) EXPECT_EQ(LogicCreator::GetCharacterID(text), id) << text;

  // The order of the table decides here too: a line with both (весел) and (удивл) is Surprised,
  // although весел stands first in the text.
  const std::pair<const char*, Emotion> emotions[] = {
      {"Хлои (удивл): А?", Emotion::Surprised}, {"Хлои (зл): Нет.", Emotion::Evil},
      {"Хлои (грустн): Да.", Emotion::Sad},     {"Хлои (без портрета): ...", Emotion::Neutral},
      {"Хлои (весел): Ха.", Emotion::Сheerful}, {"Хлои (весел) (удивл): Ой.", Emotion::Surprised},
  };
  for (auto [text, mode] : emotions) EXPECT_EQ(LogicCreator::GetEmotionsMode("K", text), mode) << text;
  // Empties the capture so that the error checked below can only come from the next call.
  log.Clear();
  // Neutral is the result for "без портрета" as well as for a line that names no emotion. In the
  // second case an error with the key and the text is logged too.
  EXPECT_EQ(LogicCreator::GetEmotionsMode("C1L001D", "Хлои: Ха."), Emotion::Neutral);
  EXPECT_TRUE(log.Contains("C1L001D have not EmotionsMode string :  Хлои: Ха.", Platform::LogLevel::Error));
}

TEST(LogicCreator, MarkersAndKeysBecomeNamedStepsUnderTheCurrentParent) {
  ScreenplayContent content(
      "NAME_BEFORE = Не в главе\n"
      "C1_HEADER = Глава 1\n"
      "#МУЗЫКА: ГРУСТНАЯ\n"
      "#БЭК: БИБЛИОТЕКА\n"
      "C1L001N = Тихо.\n"
      "C1L002D = Хлои (удивл): Кто здесь?\n"
      "C1L003D = Кэрри (весел): Я!\n"
      "C1L004D = Просто голос.\n"
      "C1L005U = Тёмный силуэт (зл): Уходи.\n"
      "#ФЛЭШБЭК\n"
      "#КОНЕЦ ФЛЭШБЭК\n"
      "#КОНЕЦ ФЛЭШБЕК\n"
      "TC1L006DN = X -> PrologA\n"
      "; a comment\n"
      "#МУЗЫКА НЕТ\n"
      "#PAB\n"
      "C1L007N = Внутри.\n"
      "C1L008N_C1_HEADER = содержит ключ начала\n"
      "C1_END = конец\n"
      "C1L009N = после конца\n");
  GeneratorRun run(content);
  // The capture has to exist before Chapter is called, because that call runs the frame in which
  // the steps are generated and the items logged.
  Platform::LogCapture log;
  Platform::GameObject* chapter = run.Chapter("C1_HEADER", "C1_END");
  // The chapter starts at C1_HEADER, so NAME_BEFORE leaves no step, and neither does the ;
  // comment. Steps keep the order of the screenplay. Of the three flashback markers only the
  // spelling КОНЕЦ ФЛЭШБЕК gives BgFlashBackOff; the other two give BgFlashBackOn.
  EXPECT_EQ(Names(chapter),
            "Header MusicPlayer ChangeBackground narrativeC1L001N chloe_C1L002D kerry_C1L003D C1L004D "
            "silhouette_C1L005U BgFlashBackOn BgFlashBackOn BgFlashBackOff triggerSplitter_TC1L006DN MusicStopper "
            "PrologA");
  // #PAB opens PrologA and makes it the current parent, so the lines after it land there and not
  // in the chapter. C1L008N_C1_HEADER becomes a Header because its key contains the start key.
  // C1_END stops the run before C1L009N.
  EXPECT_EQ(Names(chapter->Find("PrologA")), "narrativeC1L007N Header");
  EXPECT_EQ(chapter->Find("MusicPlayer")->GetComponent<Audio::ActionMusicPlayer>()->playlist,
            std::vector<std::string>{"sad"});
  EXPECT_EQ(chapter->Find("ChangeBackground")->GetComponent<Presentation::ActionChangeBackground>()->BackgroundID(),
            "library");
  EXPECT_EQ(chapter->Find("narrativeC1L001N")->GetComponent<Presentation::ActionNarrativeDialog>()->ID, "C1L001N");

  // The speaker decides the prefix of the step's name and, for spoken lines, its component: Chloe,
  // the current character, gets the main character's dialog and Kerry the ordinary one.
  auto* chloe = chapter->Find("chloe_C1L002D")->GetComponent<Presentation::ActionMainCharacterDialog>();
  EXPECT_EQ(chloe->GetType().Name(), "ActionMainCharacterDialog");
  EXPECT_EQ(chloe->GetID(), "C1L002D");
  EXPECT_EQ(chloe->EmotionsMode(), Emotion::Surprised);
  auto* kerry = chapter->Find("kerry_C1L003D")->GetComponent<Presentation::ActionCharacterDialog>();
  EXPECT_EQ(kerry->CharacterID(), "KERRY");
  EXPECT_EQ(kerry->EmotionsMode(), Emotion::Сheerful);
  // A spoken line without a known speaker still becomes a step. Its name is the bare key, with no
  // prefix, and its character ID is empty.
  auto* nobody = chapter->Find("C1L004D")->GetComponent<Presentation::ActionCharacterDialog>();
  EXPECT_EQ(nobody->CharacterID(), "");
  EXPECT_EQ(nobody->GetID(), "C1L004D");
  auto* unseen = chapter->Find("silhouette_C1L005U")->GetComponent<Presentation::ActionNotCharacterDialog>();
  EXPECT_EQ(unseen->CharacterID(), "SILHOUETTE");
  EXPECT_EQ(unseen->EmotionsMode(), Emotion::Evil);
  // The run writes every item to the log.
  EXPECT_TRUE(log.Contains("#PAB", Platform::LogLevel::Info));
}

TEST(LogicCreator, ChoicesNestTheirOptionsAndAThirdOptionUpgradesTheChoice) {
  ScreenplayContent content(
      "C1_HEADER = Глава 1\n"
      "C1L001CH = Хлои (грустн): Что делать?\n"
      "C1L001CH_1 = Бежать\n"
      "C1L002N = Бегу.\n"
      "C1L001CH_2 = Стоять\n"
      "C1L003N = Стою.\n"
      "C1L001CH_3 = Кричать\n"
      "C1L004N = Кричу.\n"
      "#CH\n"
      "C1L005N = Потом.\n"
      "C1L006CH = Хлои (весел): Ещё?\n"
      "C1L006CH_1 = Да\n"
      "C1L006CH_1x = без номера\n"
      "C1L006CH_4 = лишний\n"
      "C1L007N = Да так да.\n"
      "#CH\n"
      "#CH\n"
      "C1L008CH_1 = без выбора\n"
      "C1L009N = Конец.\n");
  GeneratorRun run(content);
  Platform::LogCapture log;
  Platform::GameObject* chapter = run.Chapter("C1_HEADER", "");
  // Only the choices and the lines outside them are children of the chapter. #CH makes the chapter
  // the current parent again, which is why C1L005N stands beside the first choice and not inside
  // its third option.
  EXPECT_EQ(Names(chapter), "Header ChangeDialog_C1L001CH narrativeC1L005N ChangeDialog_C1L006CH narrativeC1L009N");

  auto* three = chapter->Find("ChangeDialog_C1L001CH")->GetComponent<ActionChangeDialog>();
  ASSERT_EQ(three->changeData.size(), 3u);
  EXPECT_EQ(three->GetID(), "C1L001CH");
  // The trigger name is the choice's key with a T in front.
  EXPECT_EQ(three->triggerName, "TC1L001CH");
  EXPECT_EQ(three->EmotionsMode(), Emotion::Sad);
  EXPECT_EQ(Names(three->gameObject()), "Option1 Option2 Option3");
  const char* lines[] = {"narrativeC1L002N", "narrativeC1L003N", "narrativeC1L004N"};
  const char* labels[] = {"C1L001CH_1", "C1L001CH_2", "C1L001CH_3"};
  // Options 1 and 2 were already filled when _3 arrived, so this loop also checks that their
  // labels and lines outlive the upgrade.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(three->changeData[i].textID, labels[i]);
    ASSERT_TRUE(three->changeData[i].action);
    // The action has to be a child of the choice as it now stands; a reference left pointing into
    // the two-option choice would fail here.
    EXPECT_EQ(three->changeData[i].action->transform()->parent(), three->transform());
    EXPECT_EQ(Names(three->changeData[i].action->gameObject()), lines[i]);
  }

  // _4 upgrades the choice (any number above 2 does) and then names no
  // prepared option.
  auto* two = chapter->Find("ChangeDialog_C1L006CH")->GetComponent<ActionChangeDialog>();
  ASSERT_EQ(two->changeData.size(), 3u);
  EXPECT_EQ(two->changeData[0].textID, "C1L006CH_1");
  // C1L007N comes after both rejected option lines, so finding it in option 1 shows that a
  // rejected line does not move the current parent.
  EXPECT_EQ(Names(two->changeData[0].action->gameObject()), "narrativeC1L007N");
  // _1x and _4 were reported and left the lines in option 1; the second #CH
  // and the option without a choice were reported and skipped.
  EXPECT_TRUE(log.Contains("option line C1L006CH_1x does not end in an option number", Platform::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("option line C1L006CH_4: choice ChangeDialog_C1L006CH has no prepared option 4",
                           Platform::LogLevel::Warning));
  // With no choice open, the second #CH has nothing to close and the parent stays the chapter.
  // C1L009N still lands there, as the list of names above shows.
  EXPECT_TRUE(log.Contains("end of choice #CH without an open choice", Platform::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("option line C1L008CH_1 without an open choice", Platform::LogLevel::Warning));
}

}  // namespace

namespace {

// Keywords are looked for anywhere in a marker, and SKETCH contains CH. If the end of a choice
// were tested before the diary marker, this record would be read as #CH.
TEST(LogicCreatorTables, DiaryAndRatingMarkersComeBeforeTheKeywordTests) {
  using Kind = GameLogic::LogicCreator::MarkerKind;
  // A record ID may hold the letters of another marker ("CH" ends a choice).
  EXPECT_EQ(GameLogic::LogicCreator::GetMarkerKind("#ДНЕВНИК: SKETCH"), Kind::DiaryRecord);
  EXPECT_EQ(GameLogic::LogicCreator::GetMarkerKind("#ДНЕВНИК: PHOTO"), Kind::DiaryRecord);
  EXPECT_EQ(GameLogic::LogicCreator::GetMarkerKind("#ОЦЕНКА"), Kind::Rate);
  // The name is what follows the colon without the spaces around it, so "  NOTE " gives NOTE.
  EXPECT_EQ(GameLogic::LogicCreator::GetSceneName("#ДНЕВНИК:  NOTE "), "NOTE");
}

}  // namespace
