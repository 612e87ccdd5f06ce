// The key-value file: its typed accessors, the file form and its integrity
// sum, refused files, truncation and a kill in the middle of a save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Persistence/DictionaryFile.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Log.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

namespace {

using Persistence::DictionaryFile;
using Platform::LogCapture;
using Platform::LogLevel;
namespace fs = std::filesystem;

// Binary mode keeps line ends and stray bytes exactly as given. The temporary stream closes at the
// end of the statement, so the file is complete before a test loads it.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Gives each test its own temporary folder, so the fixed default name "data.xml" cannot collide
// between tests.
class DictionaryFileTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name = "data.xml") const { return (dir.Path() / name).string(); }
  TestSupport::TempDir dir{"storage"};
};

TEST_F(DictionaryFileTest, TheHashIsFixed) {
  // FNV-1a, 32 bits: files written by earlier versions must keep verifying.
  EXPECT_EQ(DictionaryFile::StringHash(""), 2166136261u);
  // Together with the empty string, which leaves the starting value as it is, these fix the
  // multiply and xor steps for one byte and for several.
  EXPECT_EQ(DictionaryFile::StringHash("a"), 0xE40C292Cu);
  EXPECT_EQ(DictionaryFile::StringHash("foobar"), 0xBF9CF968u);
  DictionaryFile data;
  data.SetValue("coins", 12);
  data.SetValue("name", std::string("Хлои"));
  // The sum adds the hashes of every key and every value in unsigned arithmetic, where overflow
  // wraps, and is then read as a signed 32-bit number. The number 12 takes part as its text "12".
  const uint32_t sum = DictionaryFile::StringHash("coins") + DictionaryFile::StringHash("12") +
                       DictionaryFile::StringHash("name") + DictionaryFile::StringHash("Хлои");
  EXPECT_EQ(data.ComputeHash(), static_cast<int32_t>(sum));
  // The order of the entries does not matter, and the sum entry is left out.
  data.SetValue(DictionaryFile::CHECK_HASH_KEY, std::string("anything"));
  EXPECT_EQ(data.ComputeHash(), static_cast<int32_t>(sum));
  // Three values have been set by now, but the count leaves out the sum entry as well.
  EXPECT_EQ(data.Count(), 2);
}

TEST_F(DictionaryFileTest, EveryValueComesBackExactly) {
  // These are texts that an XML round trip easily changes: blank-only values, carriage returns
  // that a parser turns into line feeds, "]]>", text that already looks escaped, and control
  // characters that XML 1.0 cannot hold directly.
  const std::vector<std::string> values = {
      "",
      " ",
      "  two  ",
      "\t",
      "line\r\nbreak\r",
      "\nleading and trailing\n",
      "<tag> & \"quotes\" 'apostrophes'",
      "]]>",
      "&amp; stays literal",
      "Хлои, «светлячок»",
      "emoji \xF0\x9F\x94\xA6",
      "1;;3",
      "\x01\x1F control",
  };
  DictionaryFile data;
  for (size_t i = 0; i < values.size(); ++i) data.SetValue("key" + std::to_string(i), values[i]);
  data.SetValue(" spaced key ", std::string("v"));
  // An empty key is a legal entry and must survive the file like any other.
  data.SetValue("", std::string("empty key"));
  // 13 listed values and two special keys make 15 entries. The sum that the file gains does not
  // count, so the loaded object must report the same number.
  const int count = data.Count();
  ASSERT_TRUE(data.SaveToFile(File()));

  DictionaryFile loaded;
  loaded.LoadFromFile(File());
  EXPECT_TRUE(loaded.IsSuccessfullyLoaded());
  EXPECT_FALSE(loaded.HasHashError());
  EXPECT_EQ(loaded.Count(), count);
  EXPECT_EQ(loaded.Dict(), data.Dict());
  // The fallback "?" tells a lost key apart from the value at index 0, which really is an empty
  // string.
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(loaded.GetValue("key" + std::to_string(i), "?"), values[i]) << i;
  // The file form: no declaration, root <items>, the sum as signed decimal text.
  const std::string text = TestSupport::ReadFile(File());
  // rfind with position 0 can only match at the very start, so this is a starts-with check that
  // also rules out a declaration before the root.
  EXPECT_EQ(text.rfind("<items>", 0), 0u) << text;
  EXPECT_NE(text.find("<key>___HASH___</key>"), std::string::npos);
  EXPECT_EQ(loaded.GetValue(DictionaryFile::CHECK_HASH_KEY, ""), std::to_string(data.ComputeHash()));
}

// Both files are well formed, so the load gets as far as the sum. A missing sum is treated like a
// wrong one, and neither yields partial data.
TEST_F(DictionaryFileTest, AnEditedOrUnsummedFileLoadsEmptyWithAHashError) {
  DictionaryFile data;
  data.SetValue("coins", 12);
  data.SetValue("keys", 2);
  ASSERT_TRUE(data.SaveToFile(File()));
  std::string text = TestSupport::ReadFile(File());
  // Replaces the first "12" with "99". The text keeps its length and stays well formed, but its
  // entries and its sum no longer agree.
  const std::string edited = std::string(text).replace(text.find("12"), 2, "99");
  const std::string withoutSum =
      "<items>\n  <item>\n    <key>coins</key>\n    <value>12</value>\n  </item>\n</items>\n";
  for (const std::string& bytes : {edited, withoutSum}) {
    Write(File(), bytes);
    LogCapture log;
    DictionaryFile loaded;
    // An entry set before the load shows that a failed load also drops what the object already
    // held.
    loaded.SetValue("before", std::string("x"));
    loaded.LoadFromFile(File());
    EXPECT_FALSE(loaded.IsSuccessfullyLoaded()) << bytes;
    EXPECT_TRUE(loaded.HasHashError());
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_TRUE(loaded.Dict().empty());
    EXPECT_TRUE(log.Contains("DictionaryFile data load hash error", LogLevel::Info));
  }
}

// Unlike a wrong sum, these files are refused for their form: the hash error flag stays off and
// one error is logged at Error level.
TEST_F(DictionaryFileTest, RefusedFilesLoadEmptyAndTheErrorNamesTheFile) {
  // Wraps the items in a root and appends a sum entry that is always computed for "a" and "b"
  // alone, whatever else the items contain.
  auto summed = [](const std::string& items) {
    // The right sum for entries "a" = "1" and "b" = "2", so only the refusal can fail the load.
    const uint32_t sum = DictionaryFile::StringHash("a") + DictionaryFile::StringHash("1") +
                         DictionaryFile::StringHash("b") + DictionaryFile::StringHash("2");
    return "<items>" + items + "<item><key>___HASH___</key><value>" + std::to_string(static_cast<int32_t>(sum)) +
           "</value></item></items>";
  };
  const std::string ab = "<item><key>a</key><value>1</value></item><item><key>b</key><value>2</value></item>";
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The duplicate repeats the same value, so even a harmless repetition is refused. "\xC3"
  // announces a second byte that never follows, and "\xC0\xAF" is a two-byte spelling of "/",
  // refused even inside an XML comment. The cut at 40 bytes ends one character short of closing
  // the first value: 7 for the root tag, 6 for the item tag, 12 for the key, 7 for the value tag,
  // 1 for its text and 7 of the 8 closing characters.
  const Case cases[] = {
      {"a duplicate key", summed(ab + "<item><key>a</key><value>1</value></item>")},
      {"invalid UTF-8", summed(ab + "<item><key>c\xC3</key><value>x</value></item>")},
      {"an overlong UTF-8 form", summed(ab + "<!-- \xC0\xAF -->")},
      {"a DOCTYPE with entities", "<!DOCTYPE items [<!ENTITY a \"1\"><!ENTITY lol \"&a;&a;&a;&a;\">]>" + summed(ab)},
      {"two roots", summed(ab) + "<items/>"},
      {"another root", "<things>" + ab + "</things>"},
      {"not well formed", summed(ab).substr(0, 40)},
      {"an unknown element", summed(ab + "<extra/>")},
      {"an item without a key", summed(ab + "<item><value>1</value></item>")},
      {"markup inside a value",
       summed("<item><key>a</key><value>1<b/></value></item><item><key>b</key><value>2</value></item>")},
      {"text outside the root", summed(ab) + "tail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(File(), c.bytes);
    LogCapture log;
    DictionaryFile loaded;
    loaded.LoadFromFile(File());
    EXPECT_FALSE(loaded.IsSuccessfullyLoaded());
    EXPECT_FALSE(loaded.HasHashError());
    EXPECT_TRUE(loaded.Dict().empty());
    // This has to be an ASSERT, because the next check indexes the first captured line and an
    // empty log would have none.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
    EXPECT_NE(log.Lines()[0].text.find(File()), std::string::npos) << log.Dump();
  }
  // The well-formed file behind all of them loads, with or without a byte-order mark.
  for (const std::string& bytes : {summed(ab), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + summed(ab)}) {
    // Loading the same base text successfully proves that the refusals above came from what each
    // case added and not from the helper.
    Write(File(), bytes);
    DictionaryFile loaded;
    loaded.LoadFromFile(File());
    EXPECT_TRUE(loaded.IsSuccessfullyLoaded()) << bytes;
    EXPECT_EQ(loaded.GetValue("b", ""), "2");
  }
}

TEST_F(DictionaryFileTest, AMissingFileLoadsEmptyAndLeavesTheHashErrorAsItWas) {
  // A file without a sum entry is the simplest way to raise the hash error before the real check.
  Write(File(), "<items><item><key>a</key><value>1</value></item></items>");
  LogCapture log;
  DictionaryFile data;
  data.LoadFromFile(File());
  ASSERT_TRUE(data.HasHashError());
  // Puts an entry back so that the empty result below must come from loading the missing file.
  data.SetValue("a", 1);
  log.Clear();
  data.LoadFromFile(File("missing.xml"));
  EXPECT_FALSE(data.IsSuccessfullyLoaded());
  EXPECT_TRUE(data.HasHashError());  // never cleared by the class
  EXPECT_TRUE(data.IsEmpty());
  // A missing file is an ordinary state, such as before the first save, so it counts as not loaded
  // but logs no error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}

TEST_F(DictionaryFileTest, TypedValuesArraysAndCounters) {
  DictionaryFile data;
  // Lists are stored as one text joined with ";", so list and plain accessors can read the same
  // entry.
  data.SetValue("ints", std::vector<int>{1, 2, 3});
  EXPECT_EQ(data.GetValue("ints", ""), "1;2;3");
  data.SetValue("gaps", std::string("1;;3"));
  // The integer reader skips empty pieces while the string reader keeps them: "1;;3" gives two
  // numbers but three strings.
  EXPECT_EQ(data.GetIntArrayValue("gaps"), (std::vector<int>{1, 3}));
  EXPECT_EQ(data.GetArrayValue("gaps"), (std::vector<std::string>{"1", "", "3"}));
  data.SetValue("words", std::vector<std::string>{"a", "", "b"});
  EXPECT_EQ(data.GetValue("words", ""), "a;;b");
  EXPECT_EQ(data.GetArrayValue("absent"), std::vector<std::string>{});
  EXPECT_EQ(data.GetArrayValue("absent", std::vector<std::string>{"x"}), std::vector<std::string>{"x"});
  EXPECT_EQ(data.GetIntArrayValue("absent", std::vector<int>{7}), std::vector<int>{7});

  // An absent counter starts from 0, and the call returns the new total: 0 + 5 = 5, then 5 - 7 =
  // -2.
  EXPECT_EQ(data.AddInt("counter", 5), 5);
  EXPECT_EQ(data.GetValue("counter", ""), "5");
  EXPECT_EQ(data.AddInt("counter", -7), -2);

  // One invariant number form, whatever the device's language.
  data.SetValue("half", 1.5);
  data.SetValue("big", 1234567.25);
  data.SetValue("flag", true);
  // This is -(2^53 + 1), which a double cannot hold, so a conversion by way of double would change
  // the last digit.
  data.SetValue("long", int64_t{-9007199254740993});
  EXPECT_EQ(data.GetValue("half", ""), "1.5");
  EXPECT_EQ(data.GetValue("big", ""), "1234567.25");
  EXPECT_EQ(data.GetValue("flag", ""), "True");
  EXPECT_EQ(data.GetValue<double>("half", 0), 1.5);
  // 1234567.25 needs 23 significant bits and a float has 24, so the comparison can be exact.
  EXPECT_EQ(data.GetValue<float>("big", 0), 1234567.25f);
  EXPECT_EQ(data.GetValue<bool>("flag", false), true);
  EXPECT_EQ(data.GetValue<int64_t>("long", 0), -9007199254740993);
  EXPECT_EQ(data.GetValue<int>("absent", 4), 4);

  LogCapture log;
  // A decimal comma is not a number in the stored form, and "1.5" read as an int is not cut to 1.
  // Both reads return the caller's fallback and log one error each.
  data.SetValue("text", std::string("1,5"));
  EXPECT_EQ(data.GetValue<double>("text", -1), -1);
  EXPECT_EQ(data.GetValue<int>("half", -1), -1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Dump();
}

// Refusal happens when the value is set, not when it is saved, so one bad text cannot spoil the
// saving of the other entries.
TEST_F(DictionaryFileTest, TextTheFileCannotHoldIsRefused) {
  DictionaryFile data;
  LogCapture log;
  data.SetValue("bad", std::string("\xFF\xFE"));
  data.SetValue(std::string("k\xC3"), std::string("v"));
  // The explicit length of 3 is needed, since a string built from the bare literal would end at
  // the NUL and be valid.
  data.SetValue("nul", std::string("a\0b", 3));
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(log.Count(LogLevel::Error), 3) << log.Dump();
}

// Stands in for a write that stopped halfway: whatever the length, a load gives all entries or
// none.
TEST_F(DictionaryFileTest, AFileCutAtAnyByteLoadsWholeOrEmpty) {
  DictionaryFile data;
  data.SetValue("coins", 120);
  data.SetValue("name", std::string("Хлои"));
  data.SetValue("list", std::vector<int>{4, 5, 6});
  ASSERT_TRUE(data.SaveToFile(File()));
  const std::string text = TestSupport::ReadFile(File());
  Platform::LogCapture quiet;
  int whole = 0;
  // The bound is inclusive, so the run goes from an empty file up to the uncut one, which has to
  // load.
  for (size_t length = 0; length <= text.size(); ++length) {
    Write(File("cut.xml"), text.substr(0, length));
    DictionaryFile loaded;
    loaded.LoadFromFile(File("cut.xml"));
    if (loaded.IsSuccessfullyLoaded()) {
      EXPECT_EQ(loaded.Dict(), data.Dict()) << "cut at " << length;
      ++whole;
    } else {
      EXPECT_TRUE(loaded.Dict().empty()) << "cut at " << length;
    }
  }
  // Only cuts in the trailing line end keep everything.
  EXPECT_GE(whole, 1);
  // The two lengths that may load are the full text and the text without its final newline. One
  // byte less breaks the closing root tag.
  EXPECT_LE(whole, 2);
}

// A real process is killed at the hook between writing the temporary file and renaming it, because
// only that leaves the disk as a crash would.
TEST_F(DictionaryFileTest, AKillBetweenWriteAndRenameLeavesTheOldFileWhole) {
  DictionaryFile before;
  before.SetValue("coins", 10);
  ASSERT_TRUE(before.SaveToFile(File()));
  const std::string old = TestSupport::ReadFile(File());

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child has its own copy of memory, so the hook set here never reaches the parent, while the
  // files are shared. ::_exit runs no destructors, so the child does not tear down the folder the
  // parent still reads.
  if (child == 0) {
    // The new contents are written and synced; the process dies before the rename.
    Platform::AtomicFile::SetBeforeRenameHook([](const fs::path&) { ::_exit(0); });
    DictionaryFile after;
    after.SetValue("coins", 99);
    after.SetValue("keys", 3);
    // The hook ends the process inside this call. The exit code 1 after it is reached only if the
    // hook did not run, so status 0 in the parent proves where the child stopped.
    after.SaveToFile(File());
    ::_exit(1);
  }
  int status = 0;
  // Waiting makes sure the child has finished with the files before they are compared.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_EQ(TestSupport::ReadFile(File()), old);
  // The leftover temporary file shows that the child did write its new contents, so the unchanged
  // old file is not just the result of a save that did nothing.
  EXPECT_TRUE(fs::exists(File() + Platform::AtomicFile::tempSuffix));
  DictionaryFile loaded;
  loaded.LoadFromFile(File());
  EXPECT_TRUE(loaded.IsSuccessfullyLoaded());
  EXPECT_EQ(loaded.GetValue<int>("coins", 0), 10);

  // The next save goes through over the stale temporary file.
  loaded.SetValue("coins", 11);
  ASSERT_TRUE(loaded.SaveToFile(File()));
  EXPECT_FALSE(fs::exists(File() + Platform::AtomicFile::tempSuffix));
  DictionaryFile again;
  again.LoadFromFile(File());
  EXPECT_EQ(again.GetValue<int>("coins", 0), 11);
}

TEST_F(DictionaryFileTest, SavingCreatesTheFolderAndAnUnwritablePlaceFails) {
  DictionaryFile data;
  data.SetValue("a", 1);
  EXPECT_TRUE(data.SaveToFile((dir.Path() / "new" / "folder" / "data.xml").string()));
  // A plain file where a folder is needed blocks the save even for a root user, whom missing write
  // permission would not stop.
  Write(dir.Path() / "plain", "not a folder");
  LogCapture log;
  EXPECT_FALSE(data.SaveToFile((dir.Path() / "plain" / "data.xml").string()));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
}

}  // namespace
