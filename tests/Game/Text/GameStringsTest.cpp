/*
 * Checks the game's text lookup, which joins two tables: one for the language and one for the
 * chosen character in that language. A lookup tries the character's table, then the base table,
 * and ends in a visible placeholder. The tables are static state filled on first use from the
 * language and character in the save record, so each test writes its resources and chooses both
 * before it reads a string. Later changes to the record take effect only through a reload or a
 * restart.
 */
#include <gtest/gtest.h>

#include "Persistence/SaveManager.h"
#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/Log.h"
#include "Text/GameStrings.h"
#include "TextTestSupport.h"

using Platform::LogCapture;
using Platform::LogLevel;
using Text::GameStrings;

namespace {

// Base and character tables for both languages.
struct Tables : TextTest::TextRun {
  // SHARED stands in all of the tables with different text, so its value tells which table
  // answered. MENU_PLAY is in the base tables alone, and the numbered keys with their chapter
  // markers are in English character tables alone.
  Tables() {
    WriteResource("Text/Strings_en", "MENU_PLAY = Play\nSHARED = base en\n");
    WriteResource("Text/Strings_ru", "MENU_PLAY = Играть\nSHARED = base ru\n");
    WriteResource("Text/Strings_CHLOE_en",
                  "SHARED = chloe en\n#CHAPTER_1\n1 = Hello\n2 = Bye\n#CHAPTER_2\n3 = Again\n");
    WriteResource("Text/Strings_CHLOE_ru", "SHARED = chloe ru\n");
    WriteResource("Text/Strings_PARRY_en", "SHARED = parry en\n10 = x\n");
  }
};

}  // namespace

TEST(GameStrings, ResourceNames) {
  EXPECT_EQ(GameStrings::BaseResourceName("en"), "Text/Strings_en");
  EXPECT_EQ(GameStrings::CharacterResourceName("CHLOE", "ru"), "Text/Strings_CHLOE_ru");
}

TEST(GameStrings, CharacterTableFirstThenBaseThenPlaceholder) {
  Tables run;
  run.Choose("en", "CHLOE");
  // The capture starts before the first lookup, so the loading of both tables is covered by the
  // empty-log check at the end.
  LogCapture log;
  EXPECT_EQ(GameStrings::GetString("SHARED"), "chloe en");
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "Play");
  EXPECT_EQ(GameStrings::GetString("ABC"), "NO STRING \"ABC\"");
  EXPECT_EQ(GameStrings::GetBaseStrings("SHARED"), "base en");
  EXPECT_EQ(GameStrings::GetCharacterStrings("SHARED"), "chloe en");
  // The two direct lookups do not fall back to each other: MENU_PLAY is missing here although the
  // base table has it.
  EXPECT_EQ(GameStrings::GetCharacterStrings("MENU_PLAY"), "NO STRING \"MENU_PLAY\"");
  EXPECT_EQ(GameStrings::GetBaseStrings("1"), "NO STRING \"1\"");
  EXPECT_TRUE(GameStrings::HasString("MENU_PLAY"));
  // "1" is in the character table only, so HasString looks in both.
  EXPECT_TRUE(GameStrings::HasString("1"));
  EXPECT_FALSE(GameStrings::HasString("ABC"));
  // A missing key is shown, not reported.
  EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST(GameStrings, LoadsOnFirstUseWithTheLanguageOfThatMoment) {
  Tables run;
  run.Choose("ru", "CHLOE");
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "Играть");
  // Changing the record alone changes nothing until a reload.
  run.Choose("en", "PARRY");
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "Играть");
  EXPECT_EQ(GameStrings::GetString("SHARED"), "chloe ru");

  // Reloads one table and leaves the other alone. For a moment the two differ in language: SHARED
  // is English while MENU_PLAY is still Russian, so a language change needs both calls.
  GameStrings::LoadCharacterStrings();
  EXPECT_EQ(GameStrings::GetString("SHARED"), "parry en");
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "Играть");
  GameStrings::LoadBaseStrings();
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "Play");
}

// Static tables would otherwise outlive a run. After the restart the new language is read on first
// use, and a string added only in memory is gone.
TEST(GameStrings, ARestartStartsFromUnloadedTables) {
  Tables run;
  run.Choose("ru", "CHLOE");
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "Играть");
  GameStrings::SetString("ADDED", "in memory");
  run.Restart();
  run.Choose("en", "CHLOE");
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "Play");
  EXPECT_FALSE(GameStrings::HasString("ADDED"));
}

TEST(GameStrings, MissingCharacterTableFallsBackToTheBaseTable) {
  Tables run;
  run.Choose("ru", "TYLER");
  LogCapture log;
  EXPECT_EQ(GameStrings::GetString("SHARED"), "base ru");
  EXPECT_EQ(GameStrings::GetString("1"), "NO STRING \"1\"");
  // Several lookups, one error: a failed load is remembered and not tried again for each key.
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("Text/Strings_TYLER_ru", LogLevel::Error)) << log.Dump();
  // With no character table the segment is empty and numbering starts at 0, so callers get plain
  // empty results.
  EXPECT_TRUE(GameStrings::GetSegmentKeys("1", "").empty());
  EXPECT_EQ(GameStrings::GetNextKey(), 0);
}

TEST(GameStrings, BothTablesMissingGivesPlaceholders) {
  TextTest::TextRun run;
  run.Choose("en", "CHLOE");
  LogCapture log;
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "NO STRING \"MENU_PLAY\"");
  EXPECT_TRUE(log.Contains("Text/Strings_en", LogLevel::Error));
  EXPECT_TRUE(log.Contains("Text/Strings_CHLOE_en", LogLevel::Error));
}

// The order is the record's language, then the device's, then English. With "de" in the record, a
// Russian device gives "ru", while a German one has no table either and ends at "en". A Ukrainian
// device uses the Russian table.
TEST(GameStrings, ALanguageWithoutATableFallsBackToTheDevicesThenEnglish) {
  struct Case {
    const char* language;  // in the record: one without tables, one refused as a name
    const char* device;
    const char* used;
    const char* play;
  };
  const Case cases[] = {
      {"de", "Russian", "ru", "Играть"},
      {"de", "German", "en", "Play"},
      {"../ru", "Ukrainian", "ru", "Играть"},
      {"", "German", "en", "Play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " on a " + c.device + " device");
    Tables run;
    Platform::SystemInfo::SetLanguage(c.device);
    run.Choose(c.language, "CHLOE");
    LogCapture log;
    EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), c.play);
    EXPECT_EQ(GameStrings::GetString("SHARED"), std::string("chloe ") + c.used);
    // The language that was settled on is written back into the record, so the record and the
    // tables agree afterwards.
    EXPECT_EQ(Persistence::SaveManager::SaveData().language, c.used);
    // An empty language means nothing has been chosen yet and is filled in without a warning
    // check; a name that had to be replaced is reported.
    if (*c.language) {
      EXPECT_TRUE(log.Contains(std::string("the language \"") + c.language +
                                   "\" of the save record names no string table; using \"" + c.used,
                               LogLevel::Warning))
          << log.Dump();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
  }
}

TEST(GameStrings, CharacterTableOperations) {
  Tables run;
  run.Choose("en", "CHLOE");
  // The start marker belongs to the segment and the end marker does not, so chapters that follow
  // each other share no key.
  EXPECT_EQ(GameStrings::GetSegmentKeys("#CHAPTER_1", "#CHAPTER_2"),
            (std::vector<std::string>{"#CHAPTER_1", "1", "2"}));
  // The highest number in the character table is 3, so the next key is 4. Setting "7" below moves
  // it to 8: the gap from 4 to 6 is not filled.
  EXPECT_EQ(GameStrings::GetNextKey(), 4);
  GameStrings::SetString("7", "new line");
  EXPECT_EQ(GameStrings::GetString("7"), "new line");
  EXPECT_EQ(GameStrings::GetNextKey(), 8);
  EXPECT_EQ(GameStrings::GetBaseStrings("7"), "NO STRING \"7\"");
  // These two calls have no result to compare; the test just runs them on loaded tables.
  GameStrings::DumpInfo();
  GameStrings::SaveData();
}

TEST(GameStrings, AnUnsettledLanguageComesFromTheDevice) {
  Tables run;
  Platform::SystemInfo::SetLanguage("Ukrainian");
  run.Choose("", "CHLOE");
  EXPECT_EQ(GameStrings::GetString("MENU_PLAY"), "Играть");
}
