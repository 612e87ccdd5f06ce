// Every file operation of opening the store and of one save, made to fail in
// turn (a full disk, an I/O error, a lock that cannot be had): the record
// last saved stays byte for byte what it was, the failure is logged, and the
// next save goes through once the fault is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <map>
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
using PrefsTest::FaultVfs;
namespace fs = std::filesystem;

// Opens through the real file system by name, so these reads are neither counted nor made to fail
// by the installed shim.
std::optional<std::string> ReadValue(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, FaultVfs::RealName()) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW)
        value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    // Finalizing a null statement does nothing, so this also serves the case where prepare failed.
    sqlite3_finalize(stmt);
  }
  // SQLite can hand back a connection even when opening fails, so it is closed outside the success
  // branch; closing null is harmless.
  sqlite3_close(db);
  return value;
}

// Where a failing call falls in the store's work.
std::string Stage(bool duringOpen, const FaultVfs::Call& call) {
  if (duringOpen) return std::string("open: ") + FaultVfs::Name(call.op) + " " + FaultVfs::Name(call.file);
  // Tested before the file kinds, so a lock on the database file is reported here and not as a
  // checkpoint.
  if (call.op == FaultVfs::Op::Lock || call.op == FaultVfs::Op::ShmLock) return "begin: lock";
  if (call.file == FaultVfs::FileKind::Log && call.op == FaultVfs::Op::Write) return "write/commit: log write";
  if (call.file == FaultVfs::FileKind::Log && call.op == FaultVfs::Op::Sync) return "commit: log sync";
  // In WAL mode a commit goes to the log, and the main file is written when a checkpoint copies
  // pages back.
  if (call.file == FaultVfs::FileKind::Database && call.op != FaultVfs::Op::Read)
    return "checkpoint: database " + std::string(FaultVfs::Name(call.op));
  return std::string("save: ") + FaultVfs::Name(call.op) + " " + FaultVfs::Name(call.file);
}

// A first run without a fault counts the file calls of one open and one save; then the same game
// is replayed once for each of them, with that call failing.
TEST(SqliteStoreFaults, EveryFailingFileOperationKeepsTheLastSavedRecordWhole) {
  TestSupport::TempDir dir;
  const fs::path file = dir.Path() / "prefs.sqlite3";
  // The three records differ in prefix, fill letter and length, so a record mixed from two of them
  // cannot equal any.
  const std::string oldRecord = "old " + std::string(6000, 'o');
  const std::string newRecord = "new " + std::string(9000, 'n');
  const std::string laterRecord = "later " + std::string(3000, 'l');
  {
    SqlitePreferencesStore store(file);
    store.SetString("SaveData", oldRecord);
    ASSERT_TRUE(store.Save());
  }
  // SQLite removes the log when the last connection closes cleanly. Without one, the main file
  // alone holds the old record and its bytes are a complete starting point.
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));
  const std::string startBytes = TestSupport::ReadFile(file);

  // Installed only after the setup store has closed, so the setup is not counted, and before any
  // store under test opens.
  FaultVfs vfs;
  struct Run {
    bool fired = false;
    bool opened = false;
    bool saved = false;
    int openCalls = 0;
    int totalCalls = 0;
    FaultVfs::Call call{};
  };
  // One game: open the store, save the new record (with its backup), then,
  // the fault gone, save again.
  auto play = [&](int failAt) {
    // Log files from the previous run must go before the main file is restored, or SQLite could
    // replay them over the old bytes. Removing a missing file is not an error.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    TestSupport::WriteFile(file, startBytes);
    Run run;
    LogCapture log;
    vfs.FailAt(failAt);
    SqlitePreferencesStore store;
    // With a background checkpoint the order of calls could vary between runs, and the Nth call
    // would not be the same one each time.
    store.SetCheckpointMode(SqlitePreferencesStore::CheckpointMode::Inline);
    run.opened = store.Open(file);
    run.openCalls = static_cast<int>(vfs.Calls().size());
    store.SetString("SaveData", newRecord);
    store.SetString("SaveData_previous", oldRecord);
    run.saved = store.Save();
    // Read before the fault is cleared and the later save runs, so the total covers just the open
    // and the first save.
    run.totalCalls = static_cast<int>(vfs.Calls().size());
    run.fired = vfs.Fired();
    run.call = vfs.FiredCall();
    vfs.FailAt(0);
    // The dry run plans no fault, and the checks below would fail on run.fired.
    if (failAt == 0) return run;

    // Calls are numbered from 1 through open and save alike: if opening made 12 calls, fault 12
    // belongs to the open and fault 13 to the save.
    const std::string where = "fault " + std::to_string(failAt) + " (" + Stage(failAt <= run.openCalls, run.call) + ")";
    SCOPED_TRACE(where);
    EXPECT_TRUE(run.fired);
    if (!run.saved) {
      // Byte for byte the old record, read while the game still runs.
      EXPECT_TRUE(ReadValue(file, "SaveData") == oldRecord) << "the record changed";
      EXPECT_TRUE(log.Contains(file.string())) << log.Dump();
    } else {
      // A save may succeed despite the fault, but then the new record and its backup must both be
      // readable by another connection.
      EXPECT_TRUE(ReadValue(file, "SaveData") == newRecord) << "a save that said yes is not there";
      EXPECT_EQ(ReadValue(file, "SaveData_previous"), oldRecord);
    }
    // The game goes on.
    if (store.IsOpen() && !store.IsReadOnly()) {
      store.SetString("SaveData", laterRecord);
      EXPECT_TRUE(store.Save()) << log.Dump();
      EXPECT_TRUE(ReadValue(file, "SaveData") == laterRecord);
    } else {
      EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error)) << log.Dump();
      // Closed before the comparison, so anything the store writes while closing is caught as
      // well.
      store.Close();
      EXPECT_TRUE(TestSupport::ReadFile(file) == startBytes) << "a store that could not save changed the file";
    }
    return run;
  };

  const Run dry = play(0);
  ASSERT_TRUE(dry.opened && dry.saved);
  // Guards against a shim that sees no calls, which would leave the loop below with nothing to
  // test.
  ASSERT_GT(dry.totalCalls, 10);
  std::map<std::string, int> stages;
  int refused = 0, accepted = 0;
  for (int n = 1; n <= dry.totalCalls; ++n) {
    const Run run = play(n);
    if (!run.fired) continue;
    ++stages[Stage(n <= dry.openCalls, run.call)];
    (run.saved ? accepted : refused)++;
  }
  int injected = 0;
  for (const auto& [stage, count] : stages) injected += count;
  // Each run adds at most one fault, so equality means that every planned call number really
  // fired.
  EXPECT_EQ(injected, dry.totalCalls);
  // At least one fault has to make Save return false, or the branch that checks the old record
  // would never have run.
  EXPECT_GT(refused, 0);
  std::cout << "faults injected: " << injected << " (" << dry.openCalls << " while opening, "
            << dry.totalCalls - dry.openCalls << " while saving); saves refused " << refused << ", accepted "
            << accepted << "\n";
  for (const auto& [stage, count] : stages) std::cout << "  " << stage << ": " << count << "\n";
}

}  // namespace
