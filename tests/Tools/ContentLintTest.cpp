/*
 * Tests the content checker against real files on disk. The fixture writes a small folder that
 * passes, a test overwrites or adds files in it, and ContentLint::Check runs on its root; the
 * report's errors and warnings are then searched for the expected text. Errors are matched by a
 * part of the line, so a test may leave others unmentioned, while warnings are also counted. Where
 * stale translations are tested, ContentLint::Run must accept the texts before they are changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Support/Files.h"
#include "Support/TempDir.h"
#include "Tools/ContentLint.h"

namespace fs = std::filesystem;
using Tools::ContentLint;

namespace {

// A small content folder that passes; each test breaks one thing.
class LintContent : public ::testing::Test {
 protected:
  // Must stay above root, which is bound to this folder's path when the fixture is built; members
  // are built from top to bottom.
  TestSupport::TempDir scratch{"lint"};
  const fs::path& root = scratch.Path();

  // The files lean on each other: the prefabs name keys, characters, backgrounds and sprites that
  // other files supply, so a change to one may need its partner changed too. A test can call this
  // again to undo its overwrites.
  void SetUp() override {
    Write("Resources/Text/Strings_ru.txt", "OK = Хорошо\nMENU = Меню\n");
    Write("Resources/Text/Strings_en.txt", "OK = OK\nMENU = Menu\n");
    Write("Resources/Text/Strings_CHLOE_ru.txt", "C1L001D = Кэрри (весел): Привет.\n#БЭК: КАФЕ\n");
    Write("Resources/Text/Strings_CHLOE_en.txt", "C1L001D = Кэрри (весел): Hi.\n#БЭК: КАФЕ\n");
    Write("Resources/Sprites/dot.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>");
    // The cast gives the story what it refers to: figures for KERRY and CHLOE and a background
    // object named cafe_darwins. The label needs MENU from the base tables, and the image names
    // dot.svg without its ending.
    Write("Resources/UI/Cast.prefab.json", R"({ "name": "Cast", "children": [
      { "name": "Kerry", "components": [ { "type": "CharacterEmotionsController", "ID": "KERRY" } ] },
      { "name": "Chloe", "components": [ { "type": "CharacterEmotionsController", "ID": "CHLOE" } ] },
      { "name": "Backgrounds", "components": [ { "type": "BackgroundsManeger" } ],
        "children": [ { "name": "cafe_darwins", "components": [ { "type": "Image", "sprite": "Sprites/dot" } ] } ] },
      { "name": "Label", "components": [ { "type": "LocalizableText", "stringKey": "MENU" } ] } ] })");
    Write("Resources/CharactersLogic/CHLOE.prefab.json", R"({ "name": "Story", "children": [
      { "name": "Chapter1", "components": [ { "type": "Chapter" } ], "children": [
        { "name": "ChangeBackground", "components": [ { "type": "ActionChangeBackground", "backgroundID": "cafe_darwins" } ] },
        { "name": "kerry_C1L001D", "components": [ { "type": "ActionCharacterDialog", "textID": "C1L001D", "characterID": "KERRY" } ] } ] } ] })");
  }
  void Write(const std::string& file, const std::string& text) { TestSupport::WriteFile(root / file, text); }
  // The errors, one per line, for messages on failure.
  static std::string Lines(const ContentLint::Report& report) {
    std::string text;
    for (const auto& line : report.errors) text += line + "\n";
    return text;
  }
  static bool HasError(const ContentLint::Report& report, const std::string& part) {
    for (const auto& line : report.errors)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

// The baseline for the rest: if the untouched folder had errors, a match in another test could
// come from the fixture and not from the thing it breaks.
TEST_F(LintContent, ACleanFolderPasses) {
  const auto report = ContentLint::Check(root);
  EXPECT_TRUE(report.errors.empty()) << Lines(report);
}

TEST_F(LintContent, EachBrokenThingIsOneErrorNamingWhereItIs) {
  // A second line of 3000 letters: several screens wide, more than the game draws on a line.
  static const std::string tooLong = "OK = OK\nMENU = Menu\\n" + std::string(3000, 'W') + "\n";
  // A case writes one file and names a part of one error. In the last case the backslash and n in
  // the file become one line break when read, which gives the 3005 bytes expected: 4 for Menu, 1
  // for the break and 3000 letters. The table keeps only a pointer into tooLong, so that string
  // has to outlive it.
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* expected;
  } cases[] = {
      {"broken line", "Resources/Text/Strings_en.txt", "OK = OK\nMENU Menu\n",
       "Resources/Text/Strings_en.txt: SimpleKeyValueDataFile: parsing error in line 2."},
      {"key only in ru", "Resources/Text/Strings_CHLOE_en.txt", "#БЭК: КАФЕ\n",
       "Resources/Text/Strings_CHLOE_en.txt: key C1L001D is missing (it is in Resources/Text/Strings_CHLOE_ru.txt)"},
      {"no en table", "Resources/Text/Strings_PARRY_ru.txt", "A = a\n", "the PARRY table has no en file"},
      {"missing sprite", "Resources/UI/Extra.prefab.json",
       R"({ "name": "Extra", "components": [ { "type": "Image", "sprite": "Sprites/none" } ] })",
       "Extra.prefab.json at /Extra, component Image, field \"sprite\": resource \"Sprites/none\" not found"},
      {"key in no table", "Resources/UI/Extra.prefab.json",
       R"({ "name": "Extra", "components": [ { "type": "LocalizableText", "stringKey": "NOPE" } ] })",
       "Resources/UI/Extra.prefab.json at /Extra, component LocalizableText, field \"stringKey\": key NOPE is in no ru "
       "table"},
      {"speaker without figure", "Resources/CharactersLogic/CHLOE.prefab.json",
       R"({ "name": "Story", "children": [ { "name": "x", "components": [
          { "type": "ActionCharacterDialog", "textID": "C1L001D", "characterID": "AMANDA" } ] } ] })",
       "speaker AMANDA has no figure"},
      {"background without object", "Resources/CharactersLogic/CHLOE.prefab.json",
       R"({ "name": "Story", "children": [ { "name": "x", "components": [
          { "type": "ActionChangeBackground", "backgroundID": "moon" } ] } ] })",
       "background moon is no background object"},
      {"option label in a record", "Resources/CharactersLogic/CHLOE.prefab.json",
       R"({ "name": "Story", "children": [ { "name": "c", "components": [
          { "type": "ActionChangeDialog", "textID": "C1L001D", "changeData": [ { "textID": "C1L002CH_1", "action": null } ] } ] } ] })",
       "field \"textID\": key C1L002CH_1 is in no ru table (base or CHLOE)"},
      {"hidden item without a name", "Scenes/HOTest.scene.json",
       R"({ "name": "HOTest", "children": [ { "name": "Cup", "components": [ { "type": "HOObject", "nameID": "HO_NOPE" } ] } ] })",
       "component HOObject, field \"nameID\": key HO_NOPE is in no ru table"},
      {"line too long to draw", "Resources/Text/Strings_en.txt", tooLong.c_str(),
       "Resources/Text/Strings_en.txt: key MENU: line 2 of its text (3005 bytes) is wider than the 8192 units"},
  };
  for (const Case& c : cases) {
    TearDown();
    // Puts the clean files back over what the last case overwrote. A file that a case added, such
    // as Strings_PARRY_ru.txt, is not among them and stays for the cases after it, so look for an
    // error by its text here, not by the number of errors.
    SetUp();
    Write(c.file, c.text);
    const auto report = ContentLint::Check(root);
    EXPECT_TRUE(HasError(report, c.expected)) << c.what << "\n" << Lines(report);
  }
}

TEST_F(LintContent, ConversationsAndChatStepsNeedKnownPartnersGroupsWithLinesAndAnswersWithText) {
  // Three conversations, each with a fault of its own: NOBODY has neither an icon nor a name key,
  // CHARLIE has CH in its name, and KERRY is a known partner whose conversation holds no line. The
  // same text serves both languages, so no key is missing from just one of them.
  const std::string screenplay =
      "C1L001D = Кэрри (весел): Привет.\n#БЭК: КАФЕ\nKERRY = Кэрри\nC1M001 = Привет\n"
      "#ВХОДЯЩЕЕ СООБЩЕНИЕ: NOBODY\nC1M004 = Кто здесь?\n#КОНЕЦ ПЕРЕПИСКИ\n"
      "#ВХОДЯЩЕЕ СООБЩЕНИЕ: CHARLIE\nC1M005 = Я\n#КОНЕЦ ПЕРЕПИСКИ\n"
      "#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY\n#КОНЕЦ ПЕРЕПИСКИ\n";
  Write("Resources/Text/Strings_CHLOE_ru.txt", screenplay);
  Write("Resources/Text/Strings_CHLOE_en.txt", screenplay);
  Write("Resources/UI/Pool.prefab.json", R"({ "name": "Pool", "components": [ { "type": "IconPool",
      "dhatCharacterData": [ { "characterID": "KERRY", "icon": "Sprites/dot" } ] } ] })");
  // Four of the five steps are broken in different ways; Mine is the good one and shows that a
  // message from CHLOE passes although the pool above has an icon for KERRY only.
  Write("Resources/CharactersLogic/CHLOE.prefab.json", R"({ "name": "Story", "children": [
      { "name": "Chat", "components": [ { "type": "ActionSequence" } ], "children": [
        { "name": "Opener", "components": [ { "type": "ActionChatOpener", "characterID": "GHOST" } ] },
        { "name": "Empty", "components": [ { "type": "ActionCharacterMessage", "characterID": "KERRY" } ] },
        { "name": "Mine", "components": [ { "type": "ActionCharacterMessage", "characterID": "CHLOE", "messageKeyList": ["C1M001"] } ] },
        { "name": "Missing", "components": [ { "type": "ActionCharacterMessage", "characterID": "KERRY", "messageKeyList": ["C1M999"] } ] },
        { "name": "Answers", "components": [ { "type": "ActionAnswerMessage", "changeData": [ { "textID": "" } ] } ] } ] } ] })");
  const auto report = ContentLint::Check(root);
  EXPECT_TRUE(HasError(report, "at /Story/Chat/Opener, component ActionChatOpener: unknown partner \"GHOST\""))
      << Lines(report);
  EXPECT_TRUE(HasError(report, "at /Story/Chat/Empty, component ActionCharacterMessage: an empty message group"));
  EXPECT_TRUE(HasError(report, "field \"messageKeyList\": key C1M999 is in no ru table"));
  EXPECT_TRUE(HasError(report, "at /Story/Chat/Answers, component ActionAnswerMessage: answer 1 without a line"));
  EXPECT_FALSE(HasError(report, "/Story/Chat/Mine")) << "the playable character writes the player's lines";
  // The screenplay's conversations, in each language.
  EXPECT_TRUE(
      HasError(report, "Strings_CHLOE_ru.txt: #ВХОДЯЩЕЕ СООБЩЕНИЕ: NOBODY: unknown partner NOBODY: no IconPool"));
  EXPECT_TRUE(
      HasError(report, "Strings_CHLOE_en.txt: #ВХОДЯЩЕЕ СООБЩЕНИЕ: NOBODY: unknown partner NOBODY: no key NOBODY"));
  EXPECT_TRUE(HasError(report, "partner CHARLIE contains CH"));
  EXPECT_TRUE(HasError(report, "#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY: the conversation has no line"));
  EXPECT_FALSE(HasError(report, "unknown partner KERRY"));
}

TEST_F(LintContent, EveryMiniGameNamedHasItsFramesInBothLanguagesAndAValidMode) {
  // A clean quiz of each kind, then one broken thing per game.
  const std::string games =
      "#MGA: QA wins=1 coins=5 minutes=1\n#MGB: QB wins=1 levels=1\n#MGC: QC wins=64\n#MGD: QD wins=1 levels=1\n"
      "#MGE: QE wins=lots\n#MGF: QF wins=1 levels=1\n"
      "QA_HEADER = h\nQA_START = s\nQA_QU = q\nQA_WIN = w\nQA_FAIL = f\nQA_0_0 = a_b\nQA_1_0 = c_d_\n"
      "QB_HEADER = h\nQB_START = s\nQB_QU = q\nQB_WIN = w\nQB_FAIL = f\nQB_BUTTONS = yes_no\nQB_0_0 = sky is blue\n"
      "QC_HEADER = h\nQC_START = s\nQC_QU = q\nQC_WIN = w\nQC_FAIL = f\nQC_0_0 = 2048\n"
      "QD_HEADER = h\nQD_START = s\nQD_QU = q\nQD_WIN = w\nQD_FAIL = f\nQD_0_0 = q?_a_b\nQD_0_1 = a_b\n"
      "QE_HEADER = h\nQE_START = s\nQE_QU = q\nQE_WIN = w\nQE_FAIL = f\nQE_0_0 = a_b\n"
      "QF_HEADER = h\nQF_START = s\nQF_QU = q\nQF_WIN = w\nQF_0_0 = statement\n";
  // QB and QC are sound, and so is QA in this Russian copy. QD_0_0 splits at the underscores into
  // three parts, q?, a and b, while QD_0_1 gives only a and b. QE has a word where a number
  // belongs, and QF lacks both its FAIL text and its BUTTONS.
  Write("Resources/Text/Strings_CHLOE_ru.txt", "C1L001D = Кэрри (весел): Привет.\n#БЭК: КАФЕ\n" + games);
  std::string english = games;  // QA's first frame is missing in English only
  // Erases the whole line with its line break, so the next key stays at the start of its own line.
  // The searched text must be in games exactly as written: if it is not found, erase throws.
  english.erase(english.find("QA_0_0 = a_b\n"), std::string("QA_0_0 = a_b\n").size());
  Write("Resources/Text/Strings_CHLOE_en.txt", "C1L001D = Кэрри (весел): Hi.\n#БЭК: КАФЕ\n" + english);
  // QZ is opened by a step, but no marker declares it and no table has its frames, so the error is
  // placed at the step. QC is opened the same way and has its frames.
  Write("Resources/CharactersLogic/CHLOE.prefab.json", R"({ "name": "Story", "children": [
      { "name": "MG", "components": [ { "type": "ActionMGOpener", "ID": "QZ" } ] },
      { "name": "MG2", "components": [ { "type": "ActionMGOpener", "ID": "QC" } ] } ] })");
  const auto report = ContentLint::Check(root);
  EXPECT_TRUE(HasError(report,
                       "Strings_CHLOE_en.txt: #MGA: QA wins=1 coins=5 minutes=1: mini-game QA (en): no frame "
                       "QA_0_0"))
      << Lines(report);
  EXPECT_FALSE(HasError(report, "mini-game QA (ru)"));
  EXPECT_FALSE(HasError(report, "mini-game QB"));
  EXPECT_FALSE(HasError(report, "mini-game QC"));
  EXPECT_TRUE(HasError(report, "mini-game QD (ru): frame QD_0_1 has 2 parts, but frame QD_0_0 makes it a quiz of 3"));
  EXPECT_TRUE(HasError(report, "#MGE: QE wins=lots: wins=lots is not a mini-game number"));
  EXPECT_TRUE(HasError(report, "mini-game QF (ru): no key QF_FAIL"));
  EXPECT_TRUE(HasError(report, "mini-game QF (en): a true-or-false quiz needs QF_BUTTONS"));
  EXPECT_TRUE(HasError(report, "at /Story/MG, component ActionMGOpener: mini-game QZ (ru): no frame QZ_0_0"));
}

}  // namespace

namespace {

// A flag a choice sets that nothing reads: a warning naming the step, and the
// content still passes (a choice may be there for the player's sake alone).
TEST_F(LintContent, AFlagSetAndNeverReadIsAWarningNamingItsStep) {
  // Replaces both tables with a question and its one option, so that the choice below has text in
  // each language and the flag is all there is to report.
  Write("Resources/Text/Strings_CHLOE_ru.txt", "C1L001D = Кэрри (весел): Привет.\nQ = Хлои: Да?\nQ_1 = Да\n");
  Write("Resources/Text/Strings_CHLOE_en.txt", "C1L001D = Кэрри (весел): Hi.\nQ = Хлои: Yes?\nQ_1 = Yes\n");
  // The choice sets TPLANTED, and the story holds no splitter to read it. The option's action
  // names the child Option1 and the type of its component.
  Write("Resources/CharactersLogic/CHLOE.prefab.json", R"({ "name": "Story", "children": [
    { "name": "Chapter1", "components": [ { "type": "Chapter" } ], "children": [
      { "name": "Pick", "components": [ { "type": "ActionChangeDialog", "textID": "Q", "triggerName": "TPLANTED",
          "changeData": [ { "textID": "Q_1", "action": "Option1:ActionSequence" } ] } ],
        "children": [ { "name": "Option1", "components": [ { "type": "ActionSequence" } ] } ] } ] } ] })");
  const auto report = ContentLint::Check(root);
  EXPECT_TRUE(report.errors.empty()) << Lines(report);
  ASSERT_EQ(report.warnings.size(), 1u) << Lines(report);
  EXPECT_EQ(report.warnings[0],
            "Resources/CharactersLogic/CHLOE.prefab.json at /Story/Chapter1/Pick: flag TPLANTED is set and never read "
            "(no splitter reads it)");
}

TEST_F(LintContent, ATextChangedInOneLanguageAfterAcceptingWarnsOfTheOther) {
  std::ostringstream out;
  // Accepting comes first because the warnings below compare against it. The 3 keys are OK, MENU
  // and C1L001D; the marker line is not counted.
  ASSERT_EQ(ContentLint::Run(root, out, /*accept=*/true), 0) << out.str();
  EXPECT_NE(out.str().find("accepted the translations of 3 keys"), std::string::npos) << out.str();
  EXPECT_TRUE(ContentLint::Check(root).warnings.empty());

  // The Russian line is rewritten, the English one is not; a new key
  // and a key changed in both only count in the summary.
  Write("Resources/Text/Strings_CHLOE_ru.txt", "C1L001D = Кэрри (весел): Привет всем.\n#БЭК: КАФЕ\n");
  // OK changes in both languages, NEW appears in both and MENU stays as accepted. Only C1L001D,
  // changed in Russian alone, gets a warning of its own; the others end up as numbers in the
  // second one: 1 not yet accepted for NEW, 1 changed in both for OK.
  Write("Resources/Text/Strings_ru.txt", "OK = Ладно\nMENU = Меню\nNEW = Новое\n");
  Write("Resources/Text/Strings_en.txt", "OK = Fine\nMENU = Menu\nNEW = New\n");
  const auto report = ContentLint::Check(root);
  ASSERT_EQ(report.warnings.size(), 2u) << Lines(report);
  EXPECT_EQ(report.warnings[0],
            "Resources/Text/Strings_CHLOE_en.txt: key C1L001D: the ru text changed since the translations were "
            "accepted and this one did not; it may be stale (storytool lint --accept once both agree)");
  EXPECT_NE(report.warnings[1].find("1 keys not yet accepted, 1 changed in both languages"), std::string::npos)
      << report.warnings[1];

  // Cuts the JSON off before its closing brace: an unreadable Translations.json is an error, so
  // Check does not pass it over as if nothing had been accepted.
  Write("Resources/Text/Translations.json", "{ \"format\": 1 ");
  EXPECT_TRUE(HasError(ContentLint::Check(root), "Resources/Text/Translations.json: "));
}

}  // namespace
