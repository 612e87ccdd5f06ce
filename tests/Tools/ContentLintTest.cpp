#include <gtest/gtest.h>

#include <filesystem>

#include "Support/Files.h"
#include "Support/TempDir.h"
#include "Tools/ContentLint.h"

namespace fs = std::filesystem;
using Tools::ContentLint;

namespace {

// A small content folder that passes; each test breaks one thing.
class LintContent : public ::testing::Test {
 protected:
  TestSupport::TempDir scratch{"lint"};
  const fs::path& root = scratch.Path();

  void SetUp() override {
    Write("Resources/Text/Strings_ru.txt", "OK = Хорошо\nMENU = Меню\n");
    Write("Resources/Text/Strings_en.txt", "OK = OK\nMENU = Menu\n");
    Write("Resources/Text/Strings_CHLOE_ru.txt", "C1L001D = Кэрри (весел): Привет.\n#БЭК: КАФЕ\n");
    Write("Resources/Text/Strings_CHLOE_en.txt", "C1L001D = Кэрри (весел): Hi.\n#БЭК: КАФЕ\n");
    Write("Resources/Sprites/dot.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>");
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

TEST_F(LintContent, ACleanFolderPasses) {
  const auto report = ContentLint::Check(root);
  EXPECT_TRUE(report.errors.empty()) << Lines(report);
}

TEST_F(LintContent, EachBrokenThingIsOneErrorNamingWhereItIs) {
  // A second line of 3000 letters: several screens wide, more than the game draws on a line.
  static const std::string tooLong = "OK = OK\nMENU = Menu\\n" + std::string(3000, 'W') + "\n";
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
      {"line too long to draw", "Resources/Text/Strings_en.txt", tooLong.c_str(),
       "Resources/Text/Strings_en.txt: key MENU: line 2 of its text (3005 bytes) is wider than the 8192 units"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Write(c.file, c.text);
    const auto report = ContentLint::Check(root);
    EXPECT_TRUE(HasError(report, c.expected)) << c.what << "\n" << Lines(report);
  }
}

TEST_F(LintContent, ConversationsAndChatStepsNeedKnownPartnersGroupsWithLinesAndAnswersWithText) {
  const std::string screenplay =
      "C1L001D = Кэрри (весел): Привет.\n#БЭК: КАФЕ\nKERRY = Кэрри\nC1M001 = Привет\n"
      "#ВХОДЯЩЕЕ СООБЩЕНИЕ: NOBODY\nC1M004 = Кто здесь?\n#КОНЕЦ ПЕРЕПИСКИ\n"
      "#ВХОДЯЩЕЕ СООБЩЕНИЕ: CHARLIE\nC1M005 = Я\n#КОНЕЦ ПЕРЕПИСКИ\n"
      "#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY\n#КОНЕЦ ПЕРЕПИСКИ\n";
  Write("Resources/Text/Strings_CHLOE_ru.txt", screenplay);
  Write("Resources/Text/Strings_CHLOE_en.txt", screenplay);
  Write("Resources/UI/Pool.prefab.json", R"({ "name": "Pool", "components": [ { "type": "IconPool",
      "dhatCharacterData": [ { "characterID": "KERRY", "icon": "Sprites/dot" } ] } ] })");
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

}  // namespace
