/*
 * Checks the key = value table behind the game's strings: how lines are parsed, which faults are
 * reported, and how the table is changed, numbered and saved. Loading empties the table, then
 * takes the text line by line, so one bad line costs only itself. Keys keep the order in which
 * they first appeared, and saving follows that order. Segments are the exception to the shared
 * state: they are read anew from the named resource and ignore what the table holds in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Text/SimpleKeyValueDataFile.h"
#include "TextTestSupport.h"

using Platform::LogCapture;
using Platform::LogLevel;
using Text::SimpleKeyValueDataFile;

namespace {

// Loads `text` as the resource Text/Strings_en into a new table.
struct Loaded {
  // The order of the members matters: the resource folder comes first and goes last, and the
  // capture is already running when the constructor's body loads the text. So `log` holds the
  // messages of that load.
  TextTest::TextRun run;
  SimpleKeyValueDataFile table;
  LogCapture log;
  explicit Loaded(std::string_view text) {
    run.WriteResource("Text/Strings_en", text);
    table.LoadFromResource("Text/Strings_en");
  }
};

}  // namespace

// One text with each accepted form of line. Comments, the marker and blank lines give no entry; a
// value is split off at the first "=", so "a = b == c" stays whole.
TEST(SimpleKeyValueDataFile, LinesOfATable) {
  Loaded t(
      "; a comment\n"
      "# a marker, a comment for loading\n"
      "// another comment\n"
      "\n"
      "   \t \n"
      "PLAIN=Hello\n"
      "SPACED   =   Hello world   \r\n"
      "   INDENTED = yes   \n"
      "EQUALS = a = b == c\n"
      "BREAK = a\\nb\n"
      "TAB = \\tx\n"
      "QUOTE = say \\\"hi\\\"\n"
      "ORDER = \\\\n\n"
      "ПРИВЕТ = Привет, мир!\n"
      "ключ_2 = значение\n"
      "NBSP_AROUND =\xC2\xA0value\xC2\xA0\n"
      "CRLF_LAST = end\r");
  // Spaces are cut from both ends of a value, no-break spaces and a last \r included. A written \t
  // becomes three spaces, not a tab character.
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"PLAIN", "Hello"},         {"SPACED", "Hello world"}, {"INDENTED", "yes"},
      {"EQUALS", "a = b == c"},   {"BREAK", "a\nb"},         {"TAB", "   x"},
      {"QUOTE", "say \"hi\""},    {"ORDER", "\\\n"},  // backslash-n is replaced first, even after a backslash
      {"ПРИВЕТ", "Привет, мир!"}, {"ключ_2", "значение"},    {"NBSP_AROUND", "value"},
      {"CRLF_LAST", "end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(t.table.HasString(c.key));
    EXPECT_EQ(t.table.GetString(c.key, "<none>"), c.value);
  }
  // The count equals the rows above, which proves that none of the comment, marker or blank lines
  // slipped in as a key.
  EXPECT_EQ(t.table.Count(), static_cast<int>(std::size(cases)));
  EXPECT_EQ(t.log.Count(LogLevel::Error), 0) << t.log.Dump();
  EXPECT_EQ(t.log.Count(LogLevel::Warning), 0) << t.log.Dump();
}

// A key may hold letters, digits and underscores, so a hyphen, a dot or a space inside it spoils
// the line. A missing value, a missing "=" and a missing key are errors as well.
TEST(SimpleKeyValueDataFile, MalformedLinesAreReportedAndTheRestLoads) {
  Loaded t(
      "GOOD_1 = one\n"
      "NO_VALUE =\n"       // 2
      "NO_EQUALS value\n"  // 3
      "HAS-HYPHEN = x\n"   // 4
      "has.dot = x\n"      // 5
      "two words = x\n"    // 6
      "= no key\n"         // 7
      "GOOD_2 = two\n");
  EXPECT_EQ(t.table.GetString("GOOD_1", ""), "one");
  EXPECT_EQ(t.table.GetString("GOOD_2", ""), "two");
  EXPECT_EQ(t.table.Count(), 2);
  // Exactly one error for each bad line; a second message for the same line would fail here.
  EXPECT_EQ(t.log.Count(LogLevel::Error), 6) << t.log.Dump();
  // Lines are counted from 1 over the whole text, good ones included, so the numbers match what a
  // text editor shows.
  for (int line : {2, 3, 4, 5, 6, 7}) {
    std::string expected = "SimpleKeyValueDataFile: parsing error in line " + std::to_string(line) + ".";
    EXPECT_TRUE(t.log.Contains(expected, LogLevel::Error)) << expected << "\n" << t.log.Dump();
  }
  EXPECT_TRUE(t.log.Contains("Text/Strings_en", LogLevel::Error));
  EXPECT_FALSE(t.table.HasString("NO_VALUE"));
}

TEST(SimpleKeyValueDataFile, RepeatedKeyLastWinsWithWarning) {
  Loaded t("KEY = first\nOTHER = x\nKEY = second\n");
  EXPECT_EQ(t.table.GetString("KEY", ""), "second");
  EXPECT_EQ(t.table.Count(), 2);
  EXPECT_TRUE(
      t.log.Contains("SimpleKeyValueDataFile: line 3 key KEY already exists. Replacing old value.", LogLevel::Warning))
      << t.log.Dump();
  // The key keeps its first place in the table's order.
  EXPECT_EQ(t.table.KeysInOrder(), (std::vector<std::string>{"KEY", "OTHER"}));

  t.table.SetString("OTHER", "y");
  EXPECT_TRUE(
      t.log.Contains("SimpleKeyValueDataFile: key OTHER already exists. Replacing old value.", LogLevel::Warning));
  EXPECT_EQ(t.table.GetString("OTHER", ""), "y");
}

TEST(SimpleKeyValueDataFile, KeysAreCaseSensitive) {
  Loaded t("Key = upper\nkey = lower\n");
  EXPECT_EQ(t.table.GetString("Key", ""), "upper");
  EXPECT_EQ(t.table.GetString("key", ""), "lower");
  EXPECT_EQ(t.table.GetString("KEY", "default"), "default");
  // The empty text is not a key and is simply not found.
  EXPECT_FALSE(t.table.HasString(""));
}

// Three kinds of broken bytes: a two-byte character cut off by the line end, a byte that UTF-8
// does not use, and a character written longer than allowed. Each drops its own line, and the mark
// before FIRST must not become part of that key.
TEST(SimpleKeyValueDataFile, InvalidUtf8IsReportedNotFatal) {
  Loaded t(
      "\xEF\xBB\xBF"  // byte-order mark before the first key
      "FIRST = ok\n"
      "BAD = caf\xC3\n"
      "BAD_KEY\xFF = x\n"
      "OVERLONG = \xC0\xAF\n"
      "LAST = fine\n");
  EXPECT_EQ(t.table.GetString("FIRST", ""), "ok");
  EXPECT_EQ(t.table.GetString("LAST", ""), "fine");
  EXPECT_FALSE(t.table.HasString("BAD"));
  EXPECT_FALSE(t.table.HasString("OVERLONG"));
  EXPECT_EQ(t.table.Count(), 2);
  for (int line : {2, 3, 4})
    EXPECT_TRUE(
        t.log.Contains("line " + std::to_string(line) + " of Text/Strings_en is not valid UTF-8", LogLevel::Error))
        << t.log.Dump();
}

TEST(SimpleKeyValueDataFile, MissingTableIsAnErrorAndStaysEmpty) {
  TextTest::TextRun run;
  SimpleKeyValueDataFile table;
  // Puts something into the table first, so that the zero below shows the failed load has emptied
  // it and did not leave the old text standing.
  table.SetString("OLD", "value");
  LogCapture log;
  EXPECT_FALSE(table.LoadFromResource("Text/Strings_xx"));
  EXPECT_EQ(table.Count(), 0);
  EXPECT_TRUE(log.Contains("Text/Strings_xx", LogLevel::Error)) << log.Dump();
  EXPECT_EQ(table.GetString("OLD", "fallback"), "fallback");
}

// A second load does not merge: ONLY_A disappears although the second resource says nothing about
// it.
TEST(SimpleKeyValueDataFile, ReloadReplacesTheWholeTable) {
  TextTest::TextRun run;
  run.WriteResource("Text/A", "ONLY_A = a\nBOTH = from a\n");
  run.WriteResource("Text/B", "BOTH = from b\n");
  SimpleKeyValueDataFile table;
  table.LoadFromResource("Text/A");
  table.LoadFromResource("Text/B");
  EXPECT_FALSE(table.HasString("ONLY_A"));
  EXPECT_EQ(table.GetString("BOTH", ""), "from b");
  EXPECT_EQ(table.ResourceName(), "Text/B");
}

// The next key is the highest numeric key plus one, and keys that are not numbers are passed over.
// "007" counts as 7 and gives 8. A number too big for an int is ignored, so 5 still leads to 6,
// and 2147483647 is returned unchanged because adding one would overflow.
TEST(SimpleKeyValueDataFile, GetNextKey) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"3 = a\n10 = b\nABC = c\n", 11},
      {"ABC = c\nX1 = d\n", 0},  // no numeric key: 0, so numbering starts at 0
      {"", 0},
      {"007 = a\n", 8},
      {"5 = a\n99999999999 = too big for a number key\n", 6},
      {"2147483647 = last\n", 2147483647},  // nothing follows the largest key: kept, logged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextTest::TextRun run;
    LogCapture log;
    run.WriteResource("Text/T", c.text);
    SimpleKeyValueDataFile table;
    table.LoadFromResource("Text/T");
    EXPECT_EQ(table.GetNextKey(), c.expected);
  }
}

// Segments are cut from the file's lines, not from the table, which is why the repeated A appears
// twice and #CHAPTER_2, a comment when loading, is listed as a key here.
TEST(SimpleKeyValueDataFile, GetSegmentKeys) {
  TextTest::TextRun run;
  run.WriteResource("Text/S",
                    "INTRO = before\n"
                    "#CHAPTER_1\n"
                    "A = 1\n"
                    "; comment\n"
                    "\n"
                    "B = 2\n"
                    "A = again\n"
                    "#CHAPTER_2\n"
                    "C = 3\n"
                    "broken line\n"
                    "D = 4\n"
                    "// comment\n"
                    "#END\n"
                    "E = 5\n");
  // Left unloaded on purpose for the calls below: GetSegmentKeys needs the resource name, not a
  // filled table.
  SimpleKeyValueDataFile table;
  struct Case {
    const char* start;
    const char* end;
    std::vector<std::string> expected;
  } cases[] = {
      {"#CHAPTER_1", "#CHAPTER_2", {"#CHAPTER_1", "A", "B", "A"}},  // duplicates kept, in file order
      {"A", "C", {"A", "B", "A", "#CHAPTER_2"}},
      {"#CHAPTER_2", "#END", {"#CHAPTER_2", "C", "D"}},  // the broken line gives nothing
      {"D", "", {"D", "#END", "E"}},                     // no end key: to the end
      {"D", "MISSING", {"D", "#END", "E"}},
      {"MISSING", "#END", {}},  // no start key: empty
      {"C", "A", {}},           // end before start: empty
      {"A", "A", {}},           // the end test comes first
  };
  // The start key is included and the end key is not. From A to C the walk begins at the first A
  // and stops before C, giving A, B, A, #CHAPTER_2. An end key that is not met afterwards means up
  // to the end of the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
    LogCapture log;
    EXPECT_EQ(table.GetSegmentKeys("Text/S", c.start, c.end), c.expected);
  }
  LogCapture log;
  table.GetSegmentKeys("Text/S", "INTRO", "");
  EXPECT_TRUE(log.Contains("SimpleKeyValueDataFile: parsing error - broken line", LogLevel::Error)) << log.Dump();
  // The broken line is the tenth of the resource, with comments and the blank line counted.
  EXPECT_TRUE(log.Contains("Text/S, line 10", LogLevel::Error)) << log.Dump();
}

TEST(SimpleKeyValueDataFile, GetSegmentKeysRereadsTheResource) {
  TextTest::TextRun run;
  run.WriteResource("Text/S", "A = 1\nB = 2\n");
  SimpleKeyValueDataFile table;
  table.LoadFromResource("Text/S");
  // C exists in the table but not in the resource, so it must be absent from the segment.
  table.SetString("C", "in memory only");
  EXPECT_EQ(table.GetSegmentKeys("Text/S", "A", ""), (std::vector<std::string>{"A", "B"}));
  LogCapture log;
  EXPECT_TRUE(table.GetSegmentKeys("Text/Missing", "A", "").empty());
  EXPECT_TRUE(log.Contains("Text/Missing", LogLevel::Error));
}

// Saving writes "key =  value" with two spaces after the sign, which the trimming on load removes
// again. B keeps its place before A because the file order is followed, not the alphabet.
TEST(SimpleKeyValueDataFile, SaveWritesLoadableLinesInOrder) {
  TextTest::TextRun run;
  run.WriteResource("Text/S", "B = two\\nlines\nA = \\\"quoted\\\"\nC = x\n");
  SimpleKeyValueDataFile table;
  table.LoadFromResource("Text/S");
  std::filesystem::path out = run.Root() / "saved.txt";
  LogCapture log;
  ASSERT_TRUE(table.SaveFromStreamingAsset(out));
  EXPECT_TRUE(log.Contains(out.string(), LogLevel::Info));
  // Opened as binary so the check sees the exact bytes, without any change of line ends by the
  // platform.
  std::ifstream in(out, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Line breaks are escaped back; quotes are not.
  EXPECT_EQ(text.str(), "B =  two\\nlines\nA =  \"quoted\"\nC =  x\n");

  // Proves the round trip: the escaped \n turns back into a line break, and bare quotes read the
  // same as escaped ones.
  SimpleKeyValueDataFile again;
  again.LoadFromText(text.str(), "saved.txt");
  EXPECT_EQ(again.GetString("B", ""), "two\nlines");
  EXPECT_EQ(again.GetString("A", ""), "\"quoted\"");

  // A folder that does not exist is not created; the save reports failure through its result.
  EXPECT_FALSE(table.SaveFromStreamingAsset(run.Root() / "no-such-folder" / "x.txt"));
}
