// storytool save, run as the binary: a record imported from a file comes back
// out of export with the defaults of absent keys and every stored value kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "Persistence/SaveData.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = EndToEnd::GameResult;

// Lets the tests below compile in both kinds of build. Without STORYTOOL_BINARY it returns an
// empty result, which no test gets to examine because SetUp has already skipped it.
ToolRun RunTool(const fs::path& dir, std::vector<std::string> arguments) {
#ifdef STORYTOOL_BINARY
  return EndToEnd::RunTool(arguments, dir);
#else
  (void)dir;
  (void)arguments;
  return {};
#endif
}

class StorytoolSaveTest : public ::testing::Test {
 protected:
  // The skip has to happen in SetUp: GoogleTest then leaves out the test body. Inside a helper it
  // would return from that helper only.
  void SetUp() override {
#ifndef STORYTOOL_BINARY
    GTEST_SKIP() << "built without STORYTOOL_BINARY";
#endif
  }
  TestSupport::TempDir dir_{"save-tool"};
  // Initialised from dir_, so it must stay declared after it. This is only a path; nothing creates
  // the folder here, and the refused import relies on that.
  std::string profile_ = (dir_.Path() / "profile").string();
};

// Sets several fields to values of its own, removes one key from the file, and compares the export
// with the full record. A value lost or changed on the way through the profile shows up as a
// difference in the text.
TEST_F(StorytoolSaveTest, ImportedRecordWithoutIsReviewExportsWithItsDefault) {
  Persistence::SaveData record;
  record.cointCount = 40;
  record.keyCount = 7;
  record.actionDataList = {2, 14, 3};
  record.triggerDataList.emplace_back("GAME_OVER", "TRUE");
  record.language = "en";
  Platform::Json file = record.ToJson();
  file.erase("isReview");
  fs::path source = dir_.Path() / "record.json";
  TestSupport::WriteFile(source, file.dump());

  ToolRun imported = RunTool(dir_.Path(), {"save", "import", source.string(), "--profile", profile_});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ToolRun exported = RunTool(dir_.Path(), {"save", "export", "--profile", profile_});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // Built from the record again and not from the file with the key removed: assigning to a key
  // that is already there keeps its position, while adding it anew could put it elsewhere.
  Platform::Json expected = record.ToJson();
  expected["isReview"] = false;  // at its place
  // Compares text, not parsed values, so the key order and the indent of four count too.
  EXPECT_EQ(exported.out, expected.dump(4));
}

// The text breaks off after a comma, so it can't be parsed. The missing profile folder shows that
// the record is checked before anything is created. A refused import exits with 1, an unknown
// command with 2.
TEST_F(StorytoolSaveTest, ARefusedImportSaysWhyAndStoresNothing) {
  fs::path source = dir_.Path() / "broken.json";
  TestSupport::WriteFile(source, "{\"cointCount\": 40,");
  ToolRun imported = RunTool(dir_.Path(), {"save", "import", source.string(), "--profile", profile_});
  EXPECT_EQ(imported.status, 1);
  EXPECT_NE(imported.err.find("is not a valid save record: not valid JSON"), std::string::npos) << imported.err;
  EXPECT_FALSE(fs::exists(profile_));
  ToolRun unknown = RunTool(dir_.Path(), {"frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown command \"frobnicate\""), std::string::npos);
}

}  // namespace

namespace {
// The seven seconds leave one second of margin after the splash. The game and the tool are given
// the same profile, and the export runs once the game has ended, so it reads what the game left
// there.
TEST_F(StorytoolSaveTest, AFreshGameStoresTheNewlyConstructedRecord) {
  // The splash opens the menu after 6 s; the scene loader stores the record.
  EndToEnd::WriteFile(dir_.Path() / "script.txt", "wait 7\n");
  EndToEnd::GameResult played = EndToEnd::RunGame({"--headless", "--script", (dir_.Path() / "script.txt").string(),
                                                   "--profile", profile_, "--system-language", "English"},
                                                  dir_.Path());
  ASSERT_EQ(played.status, 0) << played.err;
  ToolRun exported = RunTool(dir_.Path(), {"save", "export", "--profile", profile_});
  ASSERT_EQ(exported.status, 0) << exported.err;
  Platform::Json stored = Platform::Json::parse(exported.out);
  // The new record with its language settled from the device, as the
  // first use of the string tables does.
  Persistence::SaveData settled;
  settled.language = "en";
  Platform::Json fresh = settled.ToJson();
  EXPECT_EQ(stored, fresh) << exported.out;
  // Walks both objects in their stored order and compares the key lists, so a key that moved is
  // reported as a matter of order.
  std::vector<std::string> storedKeys, freshKeys;
  for (auto it = stored.begin(); it != stored.end(); ++it) storedKeys.push_back(it.key());
  for (auto it = fresh.begin(); it != fresh.end(); ++it) freshKeys.push_back(it.key());
  EXPECT_EQ(storedKeys, freshKeys) << "keys in declaration order";
}
}  // namespace
