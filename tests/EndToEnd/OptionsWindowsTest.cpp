// The options, the diary and reading comfort in the real game: the language
// switched in the middle of a line, the diary's rows and badge, and lines
// that go on by themselves and skip what was read.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::GameResult;
using Platform::Json;

// key -> text of one of CHLOE's tables (the line as a dialog shows it: the
// speaker prefix dropped, "\n" as a line break).
std::map<std::string, std::string> Table(const std::string& language) {
  std::map<std::string, std::string> out;
  std::istringstream in(EndToEnd::ReadFile(fs::path(STORYGAME_SOURCE_DIR) / "content/Resources/Text" /
                                           ("Strings_CHLOE_" + language + ".txt")));
  for (std::string line; std::getline(in, line);) {
    // Cuts at the first " = ", so a later one stays in the text. Comments and lines without the
    // separator are skipped.
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos || line[0] == ';' || line[0] == '#') continue;
    std::string text = line.substr(eq + 3);
    // The speaker prefix ends at "): ": "Chloe (sad): Hello" has it at 10, and cutting at 13
    // leaves "Hello". The limit of 40 keeps a bracket later in a line from being taken for one.
    if (size_t prefix = text.find("): "); prefix != std::string::npos && prefix < 40) text = text.substr(prefix + 3);
    // Searches from the front again after each replacement; it ends because the line break put in
    // holds no backslash.
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    // A key that comes twice keeps its last text.
    out[line.substr(0, eq)] = text;
  }
  return out;
}

// The script is rewritten but the profile folder stays, so a second call in the same folder goes
// on from what the first saved, unless Import replaces it.
GameResult Play(const fs::path& dir, const std::string& script, const std::string& scene = "Life") {
  EndToEnd::WriteFile(dir / "script.txt", script);
  return EndToEnd::RunGame({"--headless", "--scene", scene, "--seed", "1", "--script", (dir / "script.txt").string(),
                            "--profile", (dir / "profile").string(), "--system-language", "English"},
                           dir);
}

#ifdef STORYTOOL_BINARY
void Import(const fs::path& dir, const Json& record) {
  // Without this, what an earlier Play left in the profile could mix with the imported record.
  fs::remove_all(dir / "profile");
  EndToEnd::WriteFile(dir / "record.json", record.dump());
  GameResult imported = EndToEnd::RunTool(
      {"save", "import", (dir / "record.json").string(), "--profile", (dir / "profile").string()}, dir);
  ASSERT_EQ(imported.status, 0) << imported.err;
}
#endif

// Opens the bottom bar, then the options from its panel. The scene must already be up, so the
// scripts wait 3 s before it.
const char* kOpenOptions = "tap /UI/Buttom\nwait 0.5\ntap /UI/Buttom/Panel/Options\nwait 0.5\n";

TEST(OptionsWindows, SwitchingTheLanguageInTheMiddleOfALineShowsThatLineInTheOtherLanguage) {
  EndToEnd::TempDir dir;
  // Three lines in, then the options from the bottom bar, then Russian.
  const std::string script = "wait 3\nkey space\nwait 1\nkey space\nwait 1\ndump -\n" + std::string(kOpenOptions) +
                             "dump -\ntap /Windows/OptionsWindow/Language/Switch/Off\nwait 3\ndump -\n";
  GameResult result = Play(dir.Path(), script);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 3u) << result.out;

  const std::string english = dumps[0]["dialog"]["text"];
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(dumps[1]["windows"], Json::array({"OptionsWindow"}));
  EXPECT_TRUE(dumps[1]["options"]["open"]);
  EXPECT_FALSE(dumps[1]["options"]["russian"]);
  EXPECT_TRUE(dumps[1]["options"]["music"]);

  // The dialog shows a text without its key. The key is found through the English table and then
  // looked up in the Russian one, which gives the exact text to expect after the switch.
  const auto en = Table("en");
  const auto ru = Table("ru");
  std::string key;
  // There is no early stop: of two keys with the same English text the later in key order is used.
  for (const auto& [k, text] : en)
    if (text == english) key = k;
  ASSERT_FALSE(key.empty()) << "the line on screen is one of CHLOE's: " << english;
  EXPECT_EQ(dumps[2]["save"]["language"], "ru");
  EXPECT_TRUE(dumps[2]["options"]["russian"]);
  EXPECT_EQ(dumps[2]["story"]["path"], dumps[0]["story"]["path"]) << "the same line";
  EXPECT_EQ(dumps[2]["dialog"]["text"], ru.at(key));
  // The options are no longer open after the switch.
  EXPECT_EQ(dumps[2]["windows"], Json::array());
}

#ifdef STORYTOOL_BINARY
TEST(OptionsWindows, TheDiaryListsItsRecordsAndItsBadgeCountsTheUnreadUntilItOpens) {
  EndToEnd::TempDir dir;
  Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
  record["actionDataList"] = Json::array({1, 0});
  record["language"] = "en";
  // Two records of which one was viewed make 2 - 1 = 1 unread; once the diary opens, both count as
  // viewed and the number falls to 0.
  record["diaryRecords"] = Json::array({"PHOTO", "NOTE"});
  record["viewedDiaryRecords"] = 1;
  Import(dir.Path(), record);
  const std::string script =
      "wait 3\ndump -\ntap /UI/Buttom\nwait 0.5\ndump -\ntap /UI/Buttom/Panel/Diary\nwait 1.5\ndump -\n";
  GameResult result = Play(dir.Path(), script);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 3u) << result.out;

  EXPECT_EQ(dumps[0]["diary"]["unread"], 1);
  EXPECT_EQ(dumps[0]["diary"]["records"], Json::array({"PHOTO", "NOTE"}));
  const Json& diary = dumps[2]["diary"];
  ASSERT_EQ(diary["rows"].size(), 2u);
  EXPECT_EQ(diary["rows"][0]["header"], "The photo from Mum's box");
  EXPECT_EQ(diary["rows"][1]["header"], "The note in my bag");
  // Looked up by its full path in the dump with the bar open, as the text "1" alone could belong
  // to another label.
  bool badge = false;
  for (const Json& label : dumps[1]["texts"])
    badge = badge || (label["path"] == "/UI/Buttom/Panel/Diary/Unread/Badge/Count" && label["text"] == "1");
  EXPECT_TRUE(badge) << dumps[1]["texts"].dump();
  EXPECT_TRUE(dumps[2]["diary"]["open"]);
  EXPECT_EQ(dumps[2]["diary"]["unread"], 0);
  EXPECT_EQ(dumps[2]["save"]["viewedDiaryRecords"], 2);
}

TEST(OptionsWindows, AutoForwardGoesOnByItselfAndSkippingStopsAtTheFirstLineNotRead) {
  EndToEnd::TempDir dir;
  // No tap at all: the lines go on by themselves, each after a pause that
  // grows with its length.
  GameResult first = Play(dir.Path(), "wait 3\ndump -\nreading auto on\nwait 25\ndump -\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const std::vector<Json> run = EndToEnd::Dumps(first);
  ASSERT_EQ(run.size(), 2u) << first.out;
  EXPECT_TRUE(run[1]["reading"]["auto"]);
  // Kept to compare with the second run, which must neither add a read line nor lose one.
  const int read = run[1]["reading"]["readLines"];
  EXPECT_GE(read, 3);
  EXPECT_NE(run[1]["story"]["path"], run[0]["story"]["path"]);
  EXPECT_FALSE(run[1]["reading"]["lineRead"]) << "the line on screen is still to read";

  // From the start again with what was read: skipping runs through the read
  // lines and stops at the line the first run ended on.
  Json record = run[1]["save"];
  // The saved record keeps the lines read, and only the place is put back, to the path of the
  // first dump. Auto-forward is switched off as well, so that skipping alone moves the story.
  record["actionDataList"] = run[0]["story"]["path"];
  record["isAutoForward"] = false;
  Import(dir.Path(), record);
  GameResult second = Play(dir.Path(), "wait 3\ndump -\nreading skip on\nwait 12\ndump -\n");
  ASSERT_EQ(second.status, 0) << second.err;
  const std::vector<Json> skip = EndToEnd::Dumps(second);
  ASSERT_EQ(skip.size(), 2u) << second.out;
  EXPECT_TRUE(skip[0]["reading"]["lineRead"]);
  EXPECT_EQ(skip[1]["reading"]["skip"], "off") << "it stopped by itself";
  EXPECT_EQ(skip[1]["story"]["path"], run[1]["story"]["path"]);
  EXPECT_EQ(skip[1]["dialog"]["text"], run[1]["dialog"]["text"]);
  EXPECT_EQ(skip[1]["reading"]["readLines"], read);
}
#endif

TEST(OptionsWindows, TheRatingWindowFromTheOptionsOpensTheStorePageAndMarksTheRecord) {
  EndToEnd::TempDir dir;
  const std::string script = std::string(kOpenOptions) + "tap /Windows/OptionsWindow/Rate\nwait 1\ndump -\n" +
                             "tap /Windows/RateWindow/Review\nwait 1\ndump -\n";
  GameResult result = Play(dir.Path(), "wait 3\n" + script);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 2u) << result.out;
  // The rating window stands alone: the options it was opened from have closed.
  EXPECT_EQ(dumps[0]["windows"], Json::array({"RateWindow"}));
  // Showing the window opens no page yet; that comes with the tap on Review, after which the
  // record is marked too.
  EXPECT_EQ(dumps[0]["opened"], nullptr);
  EXPECT_EQ(dumps[1]["opened"], "https://apps.example.org/details?id=org.example.ravensmere");
  EXPECT_TRUE(dumps[1]["save"]["isReview"]);
}

}  // namespace
