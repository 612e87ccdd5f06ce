// storytool save, in the process: its command line and its work.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "App/Tool/StoryTool.h"
#include "Game/Persistence/PersistenceTestSupport.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Persistence::SaveData;
using Persistence::SaveManager;
using PersistenceTest::kNewRecordText;
using PersistenceTest::RecordInPlay;

struct ToolResult {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool inside the test process against a profile folder of its own. The profile is not
// made beforehand: a test that needs a store first saves through the game, imports a record or
// calls StoreDirectly, and others check that the tool leaves the folder absent.
class SaveRecordToolTest : public PersistenceTest::RunFixture {
 protected:
  // Puts the word save in front, so a test passes only what follows it on the command line. The
  // statuses expected below are 0 for done, 1 for work that could not be done and 2 for a wrong
  // command line.
  ToolResult Tool(std::vector<std::string> arguments) {
    std::ostringstream out, err;
    arguments.insert(arguments.begin(), "save");
    int status = App::StoryTool::Main(arguments, out, err);
    return {status, out.str(), err.str()};
  }
  fs::path WriteFile(const std::string& name, const std::string& bytes) {
    fs::path file = dir_.Path() / name;
    TestSupport::WriteFile(file, bytes);
    return file;
  }
  // Every key and value of the profile's store, as a new process reads them.
  std::map<std::string, std::string> Stored() {
    Platform::SqlitePreferencesStore store(prefs_);
    std::map<std::string, std::string> values;
    for (const std::string& key : store.Keys()) {
      std::optional<std::string> value = store.GetString(key);
      if (!value) {
        ADD_FAILURE() << "the store lists " << key << " but has no value for it";
        continue;
      }
      values[key] = *value;
    }
    return values;
  }
  // Writes raw text under the store's keys, past the tool's checks, which lets a test plant
  // records that import would refuse. A failed save ends only this helper; the test is marked as
  // failed and runs on.
  void StoreDirectly(const std::map<std::string, std::string>& values) {
    Platform::SqlitePreferencesStore store(prefs_);
    for (const auto& [key, value] : values) store.SetString(key, value);
    ASSERT_TRUE(store.Save());
  }

  // These three build on one another, so their order counts: prefs_ comes from profile_, and
  // profile_ from dir_.
  TestSupport::TempDir dir_{"save-tool"};
  fs::path profile_ = dir_.Path() / "profile";
  fs::path prefs_ = profile_ / "prefs.sqlite3";
};

TEST_F(SaveRecordToolTest, ExportOfWhatAFreshGameStoredIsTheNewRecord) {
  StartRun();
  Platform::Preferences::Use(std::make_unique<Platform::SqlitePreferencesStore>(prefs_));
  ASSERT_TRUE(SaveManager::Save());
  // Ends the game's run before the tool opens the same file.
  engine_.reset();

  ToolResult exported = Tool({"export", "--profile", profile_.string()});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, kNewRecordText);
  ToolResult shown = Tool({"show", "--profile=" + profile_.string()});
  EXPECT_EQ(shown.status, 0);
  // Export hands out the stored text as it is; show adds a line break. The two calls also cover
  // both spellings of the option, with a space and with an equals sign.
  EXPECT_EQ(shown.out, std::string(kNewRecordText) + "\n");
}

TEST_F(SaveRecordToolTest, ImportThenExportFillsAbsentKeysAndKeepsTheRest) {
  SaveData original = RecordInPlay();
  original.cointCount = 40;
  Platform::Json file = original.ToJson();
  // The file now lacks one key the game knows; import has to fill it in, while cointCount, set to
  // 40, must come through unchanged.
  file.erase("isReview");
  fs::path source = WriteFile("record.json", file.dump());

  ToolResult imported = Tool({"import", source.string(), "--profile", profile_.string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ToolResult exported = Tool({"export", "--profile", profile_.string()});
  ASSERT_EQ(exported.status, 0) << exported.err;

  Platform::Json expected = original.ToJson();
  expected["isReview"] = false;  // at its place
  EXPECT_EQ(exported.out, expected.dump(4));
  SaveData read;
  ASSERT_TRUE(read.ReadJsonText(exported.out).read);
  EXPECT_FALSE(read.isReview);
  EXPECT_EQ(read.cointCount, 40);
}

TEST_F(SaveRecordToolTest, ImportKeepsTheReplacedRecordAndWritesSlots) {
  // A default record sits in the profile first. The import over it moves that one to
  // SaveData_previous; the import into slot1 adds SaveData_slot1 alone, so previous still holds
  // the default record afterwards. The file is compact, yet the store gets the form of ToJsonText.
  StoreDirectly({{"SaveData", SaveData().ToJsonText()}});
  fs::path source = WriteFile("record.json", RecordInPlay().ToCompactJsonText());
  ASSERT_EQ(Tool({"import", source.string(), "--profile", profile_.string()}).status, 0);
  ASSERT_EQ(Tool({"import", source.string(), "--profile", profile_.string(), "--slot", "slot1"}).status, 0);
  std::map<std::string, std::string> expected = {{"SaveData", RecordInPlay().ToJsonText()},
                                                 {"SaveData_previous", SaveData().ToJsonText()},
                                                 {"SaveData_slot1", RecordInPlay().ToJsonText()}};
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(Tool({"show", "--profile", profile_.string(), "--slot", "previous"}).out, SaveData().ToJsonText() + "\n");
}

struct Refusal {
  const char* file;  // nullptr: a file that does not exist
  const char* reason;
};

TEST_F(SaveRecordToolTest, ImportRefusesWhatIsNotARecordAndLeavesTheStoreAlone) {
  // The reasons go from the file to the value: text that is not JSON, JSON that is not an object,
  // and a value of the wrong type, placed by its key and index, as in chatDataList[0].
  const std::vector<Refusal> cases = {
      {"{\"cointCount\": 40,", "not valid JSON"},
      {"[1, 2]", "not a JSON object but a list"},
      {"", "not valid JSON"},
      {"{\"cointCount\": \"40\"}", "cointCount: expected a whole number"},
      {"{\"chatDataList\": [1]}", "chatDataList[0]: expected an object"},
      {nullptr, "cannot read"},
  };
  // Refused into a profile without a store: none is created.
  for (const Refusal& c : cases) {
    fs::path source = c.file ? WriteFile("bad.json", c.file) : dir_.Path() / "missing.json";
    ToolResult result = Tool({"import", source.string(), "--profile", profile_.string()});
    EXPECT_EQ(result.status, 1) << c.reason;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    // Not even the folder may appear, so a file has to be judged before a store is created for it.
    EXPECT_FALSE(fs::exists(profile_)) << c.reason;
  }
  // Refused into a profile with a record: the store is as it was.
  const std::map<std::string, std::string> before = {{"SaveData", RecordInPlay().ToJsonText()}, {"other", "x"}};
  StoreDirectly(before);
  for (const Refusal& c : cases) {
    fs::path source = c.file ? WriteFile("bad.json", c.file) : dir_.Path() / "missing.json";
    EXPECT_EQ(Tool({"import", source.string(), "--profile", profile_.string()}).status, 1);
    EXPECT_EQ(Stored(), before) << c.reason;
  }
}

TEST_F(SaveRecordToolTest, ShowReadsAsTheGameDoes) {
  SaveData record = RecordInPlay();
  // One record is short and has an unknown key, one is whole, one has a value of the wrong type,
  // and one is not JSON. Only the last makes show fail; the wrong type is a warning with status 0,
  // though import refuses such a file.
  StoreDirectly({{"SaveData", "{\"cointCount\": 40, \"unknown\": 1}"},
                 {"SaveData_slot1", record.ToCompactJsonText()},
                 {"SaveData_slot2", "{\"keyCount\": \"many\"}"},
                 {"SaveData_slot3", "{oops"}});
  // Keys the stored text does not have take their defaults, and the unknown one is dropped, so
  // show prints a default record with cointCount 40.
  SaveData expected;
  expected.cointCount = 40;
  EXPECT_EQ(Tool({"show", "--profile", profile_.string()}).out, expected.ToJsonText() + "\n");
  EXPECT_EQ(Tool({"show", "--profile", profile_.string(), "--slot", "slot1"}).out, record.ToJsonText() + "\n");

  ToolResult warned = Tool({"show", "--profile", profile_.string(), "--slot", "slot2"});
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.err.find("SaveData_slot2: keyCount: expected a whole number"), std::string::npos) << warned.err;

  ToolResult broken = Tool({"show", "--profile", profile_.string(), "--slot", "slot3"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  EXPECT_NE(broken.err.find("the record under SaveData_slot3 is unreadable"), std::string::npos) << broken.err;
  // Export still hands out the exact text, for a look or a repair.
  ToolResult exported = Tool({"export", "--profile", profile_.string(), "--slot", "slot3"});
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.out, "{oops");

  ToolResult absent = Tool({"show", "--profile", profile_.string(), "--slot", "nothing"});
  EXPECT_EQ(absent.status, 1);
  EXPECT_NE(absent.err.find("no record under SaveData_nothing"), std::string::npos);
}

TEST_F(SaveRecordToolTest, ReadingAProfileWithoutAStoreCreatesNothing) {
  // Both reading commands must fail without creating the store: a mistyped folder would otherwise
  // leave an empty profile behind.
  for (const char* action : {"show", "export"}) {
    ToolResult result = Tool({action, "--profile", profile_.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no preferences store at"), std::string::npos) << result.err;
  }
  EXPECT_FALSE(fs::exists(profile_));
}

TEST_F(SaveRecordToolTest, WrongCommandLinesSayWhatIsWrong) {
  // Two rows are easy to misread. The option in --force=yes is reported without its value, and
  // previous is refused as a slot for import, which keeps the replaced record there, though show
  // may read it.
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{}, "storytool save: say show, export or import"},
      {{"list", "--profile", "p"}, "storytool save: unknown command \"list\""},
      {{"import", "--profile", "p"}, "storytool save import: FILE is required"},
      {{"show", "x.json", "--profile", "p"}, "storytool save show: unexpected argument \"x.json\""},
      {{"show"}, "storytool save show: --profile DIR is required"},
      {{"show", "--profile"}, "--profile needs a value"},
      {{"show", "--profile=", "--slot", "a"}, "--profile needs a value"},
      {{"show", "--profile", "p", "--force"}, "unknown option \"--force\""},
      {{"show", "--profile", "p", "--force=yes"}, "unknown option \"--force\""},
      {{"import", "x.json", "--profile", "p", "--slot", "previous"}, "--slot: \"previous\" is not a slot of one's own"},
  };
  for (const auto& [arguments, message] : cases) {
    ToolResult result = Tool(arguments);
    EXPECT_EQ(result.status, 2) << message;
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(" --help for the options."), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // Each level of the command has its help, on stdout.
  for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"}, {"import", "--help"}}) {
    ToolResult help = Tool(asked);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: storytool save"), std::string::npos) << help.out;
    // A lone --help must list the commands, so export is looked for; help for import must list its
    // options, --slot among them.
    EXPECT_NE(help.out.find(asked.size() == 1 ? "export" : "--slot NAME"), std::string::npos) << help.out;
  }
}

}  // namespace

namespace {

TEST_F(SaveRecordToolTest, ImportNamesKeysItIgnores) {
  // The first key differs from cointCount only in the case of one letter, and that is enough to
  // make it unknown. Its 40 must not arrive: the stored record has keyCount 5 and the default
  // cointCount.
  fs::path source = WriteFile("record.json", R"({"cointcount": 40, "keyCount": 5})");
  ToolResult result = Tool({"import", source.string(), "--profile", profile_.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("unknown key \"cointcount\" is ignored"), std::string::npos) << result.err;
  SaveData expected;
  expected.keyCount = 5;
  EXPECT_EQ(Stored().at("SaveData"), expected.ToJsonText());
}

}  // namespace
