// The authoring tool's generate command: the fill-in after generation and
// the template it writes.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "App/Tool/StoryTool.h"
#include "Audio/ActionMusicPlayer.h"
#include "Game/GameLogic/GeneratorTestSupport.h"
#include "GameLogic/ActionComingSoon.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/ChapterManager.h"
#include "Minigames/ActionMGOpener.h"
#include "Platform/Core/Log.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/ActionChangeDialog.h"
#include "Presentation/ActionHeaderShow.h"
#include "Tools/StoryAuthoring.h"

namespace {

using namespace GameLogic;
using GeneratorTest::GeneratorRun;
using GeneratorTest::Names;
using GeneratorTest::ScreenplayContent;
using Tools::StoryAuthoring;

// Checks the marker-line parsers, the fill-in that Apply makes on a generated chapter, and the
// generate command from screenplay to loaded template. The command tests call StoryTool::Main on a
// content folder, then point an engine at the same folder and instantiate what was written. The
// Apply tests build a chapter through GeneratorRun instead, and compare the returned number of
// problems, the log messages and the components that were filled in. In both, markers must end up
// as fields or containers of the steps beside them.
TEST(StoryAuthoring, ParsesSplitterLinesAndCostMarkers) {
  auto line = StoryAuthoring::ParseSplitterLine("TC1L080CH -> PrologA, PrologB");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->flag, "TC1L080CH");
  EXPECT_EQ(line->branches, (std::vector<std::string>{"PrologA", "PrologB"}));
  for (const char* bad : {"TC1L080CH", "-> PrologA", "TC1L080CH -> ", "TC1L080CH -> A,, B", "T X -> A"})
    EXPECT_FALSE(StoryAuthoring::ParseSplitterLine(bad)) << bad;
  EXPECT_EQ(StoryAuthoring::ParseCostMarker("#ЦЕНА: 20"), 20);
  EXPECT_EQ(StoryAuthoring::ParseCostMarker("#ЦЕНА:5"), 5);
  for (const char* bad : {"#ЦЕНА: ", "#ЦЕНА 20", "#ЦЕНА: 2x", "#ЦЕНА: -1", "#БЭК: КАФЕ"})
    EXPECT_FALSE(StoryAuthoring::ParseCostMarker(bad)) << bad;
}

// Two chapters, each closed by its own end marker. The header's doubled backslash puts a backslash
// and an n into the screenplay, so the header stays on one line of the file. The price marker
// stands directly before the choice it belongs to, the keys ending in _1 and _2 open the two
// options, and #CH closes them. In chapter 2 the splitter's value names the flag and the
// containers that #PA and #PB open further down.
const char* const kTinyScreenplay =
    "CHLOE_NAME = Хлои\n"
    "C1_HEADER = Глава 1\\nНачало\n"
    "#МУЗЫКА: НЕЙТРАЛЬНАЯ\n"
    "C1L001N = Утро.\n"
    "#ЦЕНА: 20\n"
    "C1L002CH = Хлои (нейтральн): Куда?\n"
    "C1L002CH_1 = В архив\n"
    "C1L003N = Архив.\n"
    "C1L002CH_2 = Домой\n"
    "C1L004D = Отец (весел): Привет.\n"
    "#CH\n"
    "#C1_END\n"
    "C2_HEADER = Глава 2\n"
    "C2L001N = Снова утро.\n"
    "TC1L002CH_1 = TC1L002CH -> PrologA, PrologB\n"
    "#PA\n"
    "C2L002N = Ветка архива.\n"
    "#PB\n"
    "C2L003N = Ветка дома.\n"
    "#PC\n"
    "C2L004D = Хлои (зл): Дальше вместе.\n"
    "#C2_END\n";

TEST(StoryGenerateTool, WritesATemplateThatLoadsWithFilledInCostsSplittersAndHeaders) {
  ScreenplayContent content(kTinyScreenplay);
  std::ostringstream out, err;
  // A chapter argument has the form name=first key:end marker, and the template goes to the path
  // after --out, the same name that Instantiate loads below.
  const std::vector<std::string> arguments{"generate",
                                           "--content",
                                           content.Root().string(),
                                           "--character",
                                           "CHLOE",
                                           "--language",
                                           "ru",
                                           "--chapter",
                                           "Chapter1=C1_HEADER:#C1_END",
                                           "--chapter",
                                           "Chapter2=C2_HEADER:#C2_END",
                                           "--out",
                                           "CharactersLogic/CHLOE"};
  ASSERT_EQ(App::StoryTool::Main(arguments, out, err), 0) << err.str();
  // The nine run from C2_HEADER to C2L004D and include the splitter line and the three # markers
  // between them; the end marker is not counted.
  EXPECT_NE(out.str().find("chapter Chapter2: 9 lines"), std::string::npos) << out.str();

  // From here the test takes the game's side. The content root has to be the folder the tool wrote
  // into, or the template's name would not resolve.
  Platform::Engine engine;
  Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  Platform::Resources::Get().SetContentRoot(content.Root());
  engine.Scenes().CreateScene("Check");
  // The capture begins before Instantiate so that errors logged while the template loads are
  // counted.
  Platform::LogCapture log;
  Platform::GameObject* story = Platform::Instantiate("CharactersLogic/CHLOE");
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0) << log.Dump();
  EXPECT_NE(story->GetComponent<ChapterManager>(), nullptr);
  // The written template holds the finished steps without the LogicCreator, neither on the story
  // nor on the chapter checked below.
  EXPECT_EQ(story->GetComponent<LogicCreator>(), nullptr);
  EXPECT_EQ(Names(story), "Chapter1 Chapter2 ComingSoon") << "the available story ends with the coming-soon step";
  EXPECT_NE(story->Find("ComingSoon/Soon")->GetComponent<ActionComingSoon>(), nullptr);

  Platform::GameObject* one = story->Find("Chapter1");
  EXPECT_EQ(one->GetComponent<LogicCreator>(), nullptr);
  // Names gives direct children only: the lines of the two options sit below the choice, and the
  // price marker leaves no step of its own.
  EXPECT_EQ(Names(one), "Header MusicPlayer narrativeC1L001N ChangeDialog_C1L002CH");
  EXPECT_EQ(one->Find("Header")->GetComponent<Presentation::ActionHeaderShow>()->textKey,
            std::vector<std::string>{"C1_HEADER"});
  auto* choice = one->Find("ChangeDialog_C1L002CH")->GetComponent<ActionChangeDialog>();
  EXPECT_EQ(choice->cost, 20);
  // Index 1 is the second option. Its sequence holds what stands between C1L002CH_2 and #CH, which
  // is the single line C1L004D.
  EXPECT_EQ(choice->changeData[1].textID, "C1L002CH_2");
  EXPECT_EQ(Names(choice->changeData[1].action->gameObject()), "dad_C1L004D");

  Platform::GameObject* two = story->Find("Chapter2");
  // PrologA and PrologB are missing from this list because the splitter names them and they now
  // sit under it. PrologC is named by no splitter and stays a child of the chapter, so both
  // branches can go on into it.
  EXPECT_EQ(Names(two), "Header narrativeC2L001N triggerSplitter_TC1L002CH_1 PrologC");
  auto* splitter = two->Find("triggerSplitter_TC1L002CH_1")->GetComponent<ActionTriggerSplitter>();
  // The flag comes from the text before the arrow, TC1L002CH, and not from the line's key,
  // TC1L002CH_1.
  EXPECT_EQ(splitter->triggerID, "TC1L002CH");
  ASSERT_EQ(splitter->actions.size(), 2u);
  EXPECT_EQ(splitter->actions[0]->gameObject()->name(), "PrologA");
  EXPECT_EQ(splitter->actions[1]->gameObject()->name(), "PrologB");
  EXPECT_EQ(Names(splitter->actions[1]->gameObject()), "narrativeC2L003N");
  EXPECT_EQ(Names(two->Find("PrologC")), "chloe_C2L004D");
}

TEST(StoryAuthoring, ReportsBrokenConventionsByKeyAndFillsInTheRest) {
  // Three problems in one chapter: a price followed by narration, a splitter value without an
  // arrow, and a splitter naming PrologZ, for which there is no marker.
  ScreenplayContent content(
      "C1_HEADER = Глава 1\n"
      "#ЦЕНА: 20\n"
      "C1L001N = Не выбор.\n"
      "TC0L001CH_1 = без стрелки\n"
      "TC0L002CH_1 = TC0L002CH -> PrologA, PrologZ\n"
      "#PA\n"
      "C1L002N = Ветка.\n");
  GeneratorRun run(content);
  Platform::GameObject* chapter = run.Chapter("C1_HEADER", "");
  // Capturing starts after the chapter is generated, so the messages checked below come from the
  // steps that follow, not from the generator.
  Platform::LogCapture log;
  // The same bounds as in run.Chapter, so Apply walks the lines the chapter was generated from.
  const auto items = Text::GameStrings::GetSegmentKeys("C1_HEADER", "");
  // The result is the number of problems, one for each faulty line here. A problem does not stop
  // the walk: the last splitter is still filled in.
  EXPECT_EQ(StoryAuthoring::Apply(*chapter, "C1_HEADER", items,
                                  [](std::string_view key) { return Text::GameStrings::GetString(key); }),
            3);
  EXPECT_TRUE(log.Contains("#ЦЕНА: 20 is not followed by a choice line (C1L001N comes next)")) << log.Dump();
  EXPECT_TRUE(log.Contains("splitter TC0L001CH_1 = \"без стрелки\" is not"));
  EXPECT_TRUE(log.Contains("splitter TC0L002CH_1 names PrologZ, which is no container of the chapter"));
  auto* splitter = chapter->Find("triggerSplitter_TC0L002CH_1")->GetComponent<ActionTriggerSplitter>();
  EXPECT_EQ(splitter->triggerID, "TC0L002CH");
  // The unknown name keeps its slot as an empty entry. Dropping it would shift the branches after
  // it to other indexes.
  ASSERT_EQ(splitter->actions.size(), 2u);
  EXPECT_EQ(splitter->actions[0]->gameObject()->name(), "PrologA");
  EXPECT_FALSE(splitter->actions[1]);
}

// A mini-game's marker line: the generated opener takes the ID and the
// numbers; unknown names and bad values are reported and leave the default.
TEST(StoryAuthoring, AMiniGameMarkerGivesItsOpenerTheIdAndTheNumbers) {
  // MGA sets every number the test looks at, while MGB mixes one good pair, wins=64, with an
  // unknown name and a value out of range.
  ScreenplayContent content(
      "C1_HEADER = Глава 1\n"
      "#MGA: C1_QUIZ wins=3 coins=10 minutes=1.5 skip=2 levels=2 order=fixed required=C1_QUIZ_X requiredAt=2\n"
      "C1L001N = Дальше.\n"
      "#MGB: C1_LOCK wins=64 lots=5 minutes=0\n");
  GeneratorRun run(content);
  Platform::GameObject* chapter = run.Chapter("C1_HEADER", "");
  Platform::LogCapture log;
  const auto items = Text::GameStrings::GetSegmentKeys("C1_HEADER", "");
  // Both problems come from the one MGB line, so they are counted by pair and not by line.
  EXPECT_EQ(StoryAuthoring::Apply(*chapter, "C1_HEADER", items,
                                  [](std::string_view key) { return Text::GameStrings::GetString(key); }),
            2);
  EXPECT_TRUE(log.Contains("#MGB: C1_LOCK wins=64 lots=5 minutes=0: lots=5 is not a mini-game number")) << log.Dump();
  EXPECT_TRUE(log.Contains("minutes=0 is not a mini-game number"));
  auto* quiz = chapter->Find("MGA")->GetComponent<Minigames::ActionMGOpener>();
  ASSERT_NE(quiz, nullptr);
  EXPECT_EQ(quiz->ID, "C1_QUIZ");
  EXPECT_EQ(quiz->numberOfWins, 3);
  EXPECT_EQ(quiz->cointsWinCount, 10);
  EXPECT_DOUBLE_EQ(quiz->duration, 1.5);
  EXPECT_EQ(quiz->costSkip, 2);
  EXPECT_EQ(quiz->numberOfLevels, 2);
  // order=fixed turns the random order off; the other pairs are copied as numbers or text.
  EXPECT_FALSE(quiz->randomNextFrame);
  EXPECT_EQ(quiz->requiredKey, "C1_QUIZ_X");
  EXPECT_EQ(quiz->numberRequiredKey, 2);
  auto* lock = chapter->Find("MGB")->GetComponent<Minigames::ActionMGOpener>();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->ID, "C1_LOCK");
  // The good pair counts even though two others on the same line were refused.
  EXPECT_EQ(lock->numberOfWins, 64);
  EXPECT_DOUBLE_EQ(lock->duration, 0) << "a bad value leaves the default";
  // Refused are a missing ID, an ID with a hyphen, another kind of marker, and a marker without
  // its colon.
  for (const char* bad : {"#MGA:", "#MGA: C1-QUIZ", "#БЭК: КАФЕ", "#MGA C1"})
    EXPECT_FALSE(StoryAuthoring::ParseMiniGameMarker(bad).has_value()) << bad;
}

// Conventions the fill-in reads from marker lines: the place a chapter
// opens in goes to its header; a night or evening picture of a place; music
// that waits for the current track; and the templates close the dialog
// window whenever the place changes.
TEST(StoryGenerateTool, PlacesAndMusicFollowTheirMarkerLines) {
  // The markers cover the cases one by one: a place before the first line, a place between lines,
  // one inside an option and one after #CH. The second music marker carries the words that make it
  // wait.
  ScreenplayContent content(
      "C1_HEADER = Глава 1\n"
      "#МУЗЫКА: ВЕСЕЛАЯ\n"
      "#БЭК: КОМНАТА ХЛОИ, ВЕЧЕР\n"
      "C1L001N = Вечер.\n"
      "#МУЗЫКА: ГРУСТНАЯ, ПОСЛЕ ТЕКУЩЕЙ\n"
      "#БЭК: БИБЛИОТЕКА\n"
      "C1L002N = Книги.\n"
      "C1L003CH = Хлои (нейтральн): Куда?\n"
      "C1L003CH_1 = Во двор\n"
      "#БЭК: ШКОЛЬНЫЙ ДВОР, НОЧЬ\n"
      "C1L004N = Темно.\n"
      "C1L003CH_2 = Остаться\n"
      "C1L005N = Тихо.\n"
      "#CH\n"
      "#БЭК: НОЧНОЙ ШКОЛЬНЫЙ ДВОР\n"
      "#C1_END\n");
  std::ostringstream out, err;
  const std::vector<std::string> arguments{"generate",
                                           "--content",
                                           content.Root().string(),
                                           "--character",
                                           "CHLOE",
                                           "--language",
                                           "ru",
                                           "--chapter",
                                           "Chapter1=C1_HEADER:#C1_END",
                                           "--out",
                                           "CharactersLogic/CHLOE"};
  ASSERT_EQ(App::StoryTool::Main(arguments, out, err), 0) << err.str();
  // Warnings are checked as well as errors, so a place or track the tool complains about fails
  // here even when the exit code is 0.
  EXPECT_NE(out.str().find("(0 errors, 0 warnings"), std::string::npos) << out.str() << err.str();

  Platform::Engine engine;
  Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  Platform::Resources::Get().SetContentRoot(content.Root());
  engine.Scenes().CreateScene("Check");
  Platform::GameObject* story = Platform::Instantiate("CharactersLogic/CHLOE");
  ASSERT_NE(story, nullptr);
  Platform::GameObject* chapter = story->Find("Chapter1");
  // The opening place is the header's: no background step of its own.
  EXPECT_EQ(Names(chapter),
            "Header MusicPlayer narrativeC1L001N MusicPlayer ChangeBackground narrativeC1L002N ChangeDialog_C1L003CH "
            "ChangeBackground");
  auto* header = chapter->Find("Header")->GetComponent<Presentation::ActionHeaderShow>();
  EXPECT_EQ(header->backgroundID, "chloe_room_evening");

  std::vector<std::string> places;
  std::vector<bool> closes;
  // A std::function, captured by reference, lets the lambda call itself. It visits an object
  // before that object's children, so the places come out in screenplay order, with the one inside
  // the option between the other two.
  std::function<void(Platform::GameObject&)> walk = [&](Platform::GameObject& object) {
    for (const auto& child : object.Children()) {
      if (auto* change = child->GetComponent<Presentation::ActionChangeBackground>()) {
        places.push_back(change->BackgroundID());
        // The closer comes first on the same object: the line goes before the fade.
        auto steps = child->GetComponents<Action>();
        closes.push_back(steps.size() == 2 && steps[0]->GetType().Name() == "ActionDialogCloser");
      }
      walk(*child);
    }
  };
  walk(*chapter);
  // The time of day after the comma becomes a suffix, as in schoolyard1_night. The last marker has
  // the night in the place name itself and gives a different picture, schoolyard3.
  EXPECT_EQ(places, (std::vector<std::string>{"library", "schoolyard1_night", "schoolyard3"}));
  EXPECT_EQ(closes, (std::vector<bool>{true, true, true}));
  // The header changes the place too, so it also has the closer in front of it.
  auto headerSteps = chapter->Find("Header")->GetComponents<Action>();
  ASSERT_EQ(headerSteps.size(), 2u);
  EXPECT_EQ(headerSteps[0]->GetType().Name(), "ActionDialogCloser");

  // The direct children are enough, since both music markers stand outside the options. The first
  // track switches at once and gives true; the second waits and gives false.
  std::vector<bool> immediate;
  for (const auto& child : chapter->Children())
    if (auto* music = child->GetComponent<Audio::ActionMusicPlayer>()) immediate.push_back(music->changeTrackImmediate);
  EXPECT_EQ(immediate, (std::vector<bool>{true, false}));
}

}  // namespace
