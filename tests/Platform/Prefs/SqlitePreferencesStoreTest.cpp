/*
 * Runs the SQLite store on real files and checks what reaches the disk and what is kept in memory
 * when it cannot. RawDb is the outside view: it reads the rows the store wrote, and it plants a
 * wrong table, a refusing trigger or a held lock. In each failure test a LogCapture is created
 * before the call that should fail, because the logged error is part of what is checked. The
 * failed-save tests then remove the obstacle and save again without setting the values anew, which
 * proves that the changes were still pending.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SqlitePreferencesStore;
namespace fs = std::filesystem;

// A second connection to the same file, as another process would have.
class RawDb {
 public:
  // sqlite3_open creates a missing file but not a missing folder, so the parent folder has to
  // exist already.
  explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
  }
  // Gives the first column of the first row, or nullopt when the statement does not compile or
  // yields no row.
  std::optional<std::string> QueryText(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Names are relative to the folder and sorted by the set, so two listings compare equal whatever
// order the directory is walked in.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string());
  return names;
}

class SqlitePreferencesStoreTest : public ::testing::Test {
 protected:
  TestSupport::TempDir dir_{"prefs"};
  fs::path file_ = dir_.Path() / "profile" / "prefs.sqlite3";
};

TEST_F(SqlitePreferencesStoreTest, CreatesTheFolderAndWritesTheDocumentedTable) {
  {
    SqlitePreferencesStore store(file_);
    ASSERT_TRUE(store.IsOpen());
    store.SetString("SaveData", "{}");
    ASSERT_TRUE(store.Save());
  }
  RawDb raw(file_);
  // WAL mode is recorded in the database file itself, so a new connection reports it after the
  // store has closed.
  EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'SaveData'"), "{}");
}

struct UnopenableCase {
  const char* name;
  // Prepares the bad path and returns the file the store is given.
  std::function<fs::path(const fs::path& dir)> make;
  const char* reason;  // expected in the error
};

TEST_F(SqlitePreferencesStoreTest, UnopenableFileIsLeftAloneAndTheStoreWorksInMemory) {
  const std::vector<UnopenableCase> cases = {
      {"a folder in place of the file",
       [](const fs::path& dir) {
         fs::create_directories(dir / "prefs.sqlite3" / "inside");
         return dir / "prefs.sqlite3";
       },
       "folder"},
      {"a text file",
       [](const fs::path& dir) {
         TestSupport::WriteFile(dir / "prefs.sqlite3", "these are my notes, not a database\n");
         return dir / "prefs.sqlite3";
       },
       "not a database"},
      {"4 KiB of binary garbage",
       [](const fs::path& dir) {
         std::string bytes(4096, '\0');
         // The bytes run 7, 138, 13 (269 - 256) and so on, so the file does not start with the
         // "SQLite format 3" header.
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
         TestSupport::WriteFile(dir / "prefs.sqlite3", bytes);
         return dir / "prefs.sqlite3";
       },
       "not a database"},
      {"a database whose prefs table has other columns",
       [](const fs::path& dir) {
         // The temporary RawDb closes at the end of this statement, so the file is complete and at
         // rest before its bytes are recorded.
         RawDb(dir / "prefs.sqlite3")
             .Exec("CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES('SaveData', '{}')");
         return dir / "prefs.sqlite3";
       },
       "no such column"},
      {"a file in place of the folder",
       [](const fs::path& dir) {
         TestSupport::WriteFile(dir / "profile", "x");
         return dir / "profile" / "prefs.sqlite3";
       },
       "cannot create the folder"},
  };
  for (const UnopenableCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir{"prefs"};
    fs::path file = c.make(dir.Path());
    // Taken after the bad path is prepared and before the store sees it, so any later difference
    // is the store's doing.
    std::set<std::string> listingBefore = Listing(dir.Path());
    // Stays empty when the path is a folder or does not exist; the listing alone covers those
    // cases.
    std::string bytesBefore = fs::is_regular_file(file) ? TestSupport::ReadFile(file) : "";

    LogCapture log;
    {
      SqlitePreferencesStore store(file);
      EXPECT_FALSE(store.IsOpen());
      EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error)) << log.Dump();
      EXPECT_TRUE(log.Contains(c.reason, LogLevel::Error)) << log.Dump();

      store.SetString("SaveData", "in memory");
      EXPECT_EQ(store.GetString("SaveData"), "in memory");
      // Drops the errors from opening, so the check below can only be met by one that Save logs.
      log.Clear();
      EXPECT_FALSE(store.Save());
      EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error)) << log.Dump();
    }
    // Compared after the store is destroyed; this also catches a journal, log or shared-memory
    // file left beside the original.
    EXPECT_EQ(Listing(dir.Path()), listingBefore);
    if (fs::is_regular_file(file)) {
      // Compared whole, not printed: the bytes are binary.
      EXPECT_TRUE(TestSupport::ReadFile(file) == bytesBefore) << "the file was changed";
    }
  }
}

TEST_F(SqlitePreferencesStoreTest, FailedCommitWritesNothingAndKeepsChangesPending) {
  SqlitePreferencesStore store(file_);
  ASSERT_TRUE(store.IsOpen());
  store.SetString("SaveData", "v1");
  ASSERT_TRUE(store.Save());

  RawDb raw(file_);
  raw.Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
      "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");

  // Written in key order, so both record keys are in the transaction before it aborts.
  store.SetString("SaveData", "v2");
  store.SetString("SaveData_previous", "v1");
  // Capitals sort before small letters, so "poison" comes after both SaveData keys and the trigger
  // fires last.
  store.SetString("poison", "x");
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("refused by the test", LogLevel::Error)) << log.Dump();
    EXPECT_TRUE(log.Contains(file_.string(), LogLevel::Error)) << log.Dump();
  }
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'SaveData'"), "v1");
  // Only the row of the first save is left: the insert of "SaveData_previous" was rolled back
  // along with the change to "SaveData".
  EXPECT_EQ(raw.QueryText("SELECT count(*) FROM prefs"), "1");

  // Dropping the trigger needs the write lock, so this also shows that the failed save did not
  // leave its transaction open.
  raw.Exec("DROP TRIGGER refuse");
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.HasPendingChanges());
  store.Close();
  SqlitePreferencesStore reopened(file_);
  EXPECT_EQ(reopened.GetString("SaveData"), "v2");
  EXPECT_EQ(reopened.GetString("SaveData_previous"), "v1");
  EXPECT_EQ(reopened.GetString("poison"), "x");
}

TEST_F(SqlitePreferencesStoreTest, SaveFailsWhileAnotherConnectionHoldsTheWriteLock) {
  SqlitePreferencesStore store(file_);
  ASSERT_TRUE(store.IsOpen());
  // A short wait keeps the test quick, since the lock below is not released until Save has given
  // up.
  store.SetBusyTimeout(std::chrono::milliseconds(20));
  store.SetString("SaveData", "v1");

  RawDb other(file_);
  // BEGIN IMMEDIATE takes the write lock at once, without having to change anything; a plain BEGIN
  // would take no lock yet.
  other.Exec("BEGIN IMMEDIATE");
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("locked", LogLevel::Error)) << log.Dump();
  }
  other.Exec("ROLLBACK");
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(other.QueryText("SELECT value FROM prefs WHERE key = 'SaveData'"), "v1");
}

}  // namespace
