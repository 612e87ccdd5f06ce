// Where a saved value lives on disk: the main file must hold every saved
// value soon after the save, whatever happens to the write-ahead log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "FaultVfs.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SqlitePreferencesStore;
namespace fs = std::filesystem;

// The value under `key` as a fresh reader of the file alone sees it.
std::optional<std::string> ReadValue(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, PrefsTest::FaultVfs::RealName()) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW)
        value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

std::string Record(int n) { return "record " + std::to_string(n) + " " + std::string(9000, 'a' + n % 26); }

class SqliteStoreDurability : public ::testing::Test {
 protected:
  TestSupport::TempDir dir_;
  fs::path file_ = dir_.Path() / "prefs.sqlite3";
};

TEST_F(SqliteStoreDurability, TheStoresConnectionSyncsEveryCommit) {
  SqlitePreferencesStore store(file_);
  ASSERT_TRUE(store.IsOpen());
  EXPECT_EQ(store.PragmaValue("synchronous"), "2");  // FULL
  EXPECT_EQ(store.PragmaValue("journal_mode"), "wal");
  EXPECT_EQ(store.PragmaValue("synchronous; DROP TABLE prefs"), std::nullopt);
}

// A backup tool or a cleaner that copies or keeps only prefs.sqlite3, while
// the game runs and after it quit.
TEST_F(SqliteStoreDurability, ACopyOfTheMainFileAloneHoldsEverySavedValue) {
  for (auto mode :
       {SqlitePreferencesStore::CheckpointMode::Background, SqlitePreferencesStore::CheckpointMode::Inline}) {
    SCOPED_TRACE(mode == SqlitePreferencesStore::CheckpointMode::Background ? "background" : "inline");
    TestSupport::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    const fs::path copy = dir.Path() / "copy" / "prefs.sqlite3";
    SqlitePreferencesStore store(file);
    ASSERT_TRUE(store.IsOpen());
    store.SetCheckpointMode(mode);
    // Saves come seconds apart in play: the checkpoint of one is done
    // before the next.
    for (int n = 1; n <= 30; ++n) {
      store.SetString("SaveData", Record(n));
      ASSERT_TRUE(store.Save());
      ASSERT_TRUE(store.WaitForCheckpoint(std::chrono::seconds(10)));
    }
    fs::create_directories(copy.parent_path());
    fs::copy_file(file, copy);
    EXPECT_EQ(ReadValue(copy, "SaveData"), Record(30));
    // The log holds about one save, not thirty.
    EXPECT_LT(fs::file_size(fs::path(file.string() + "-wal")), 4 * Record(30).size());

    // Pausing or quitting empties the log.
    EXPECT_TRUE(store.Checkpoint());
    EXPECT_EQ(fs::file_size(fs::path(file.string() + "-wal")), 0u);
  }
}

TEST_F(SqliteStoreDurability, AFileThatCannotBeWrittenIsReadAndSaysSoOnce) {
  {
    SqlitePreferencesStore store(file_);
    store.SetString("SaveData", Record(1));
    ASSERT_TRUE(store.Save());
  }
  const std::string before = TestSupport::ReadFile(file_);
  // A read-only folder: the log and shared-memory files cannot be made, and
  // the database cannot be opened for writing.
  PrefsTest::FaultVfs vfs;
  vfs.FailOnOpenOf({PrefsTest::FaultVfs::FileKind::Log, PrefsTest::FaultVfs::FileKind::Other}, SQLITE_READONLY);
  vfs.FailShmMap(SQLITE_READONLY);
  vfs.SetReadOnlyDatabase(true);
  LogCapture log;
  SqlitePreferencesStore store(file_);
  ASSERT_TRUE(store.IsOpen()) << log.Dump();
  EXPECT_TRUE(store.IsReadOnly());
  EXPECT_EQ(store.GetString("SaveData"), Record(1));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("progress made from now on cannot be saved", LogLevel::Error)) << log.Dump();

  store.SetString("SaveData", Record(2));
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once\n" << log.Dump();
  EXPECT_EQ(store.GetString("SaveData"), Record(2));
  store.Close();
  EXPECT_TRUE(TestSupport::ReadFile(file_) == before) << "the file was changed";
}

}  // namespace
