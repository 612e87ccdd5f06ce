#pragma once
// Preferences kept in a SQLite database file (the profile's prefs.sqlite3).
//
// Every row is read into memory at Open(); reads never touch the file. Changes
// are collected as pending and written by Save() in one transaction, so a
// crash leaves either all of a Save() on disk or none of it. WAL journal with
// synchronous=FULL: a Save() that returned true survives a power cut.
//
// Soon after each commit the log is checkpointed into the main file (by a
// thread of the store's own, so a save costs the frame no more than its
// commit), and fully at Checkpoint() (pause, quit). The main file alone thus
// holds every saved value: a copy of prefs.sqlite3 without its -wal file (a
// backup tool, a cleaner) loses nothing, and the log never grows beyond a
// save or two on a nearly full volume.
//
// A file that cannot be opened as a database (wrong path, a directory, bytes
// that are not a database, a table of another shape) is logged and left
// exactly as it is; the store then works in memory only and Save() fails.
// A database that can be read but not written (a read-only folder or volume,
// a full disk) is opened read-only: its values are there, Save() fails, and
// the store says so once when it opens.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Prefs/PreferencesStore.h"

struct sqlite3;

namespace Platform {

class SqlitePreferencesStore : public PreferencesStore {
 public:
  // A closed store: works in memory, Save() fails until Open() succeeds.
  SqlitePreferencesStore();
  // Opens at once; check IsOpen().
  explicit SqlitePreferencesStore(const std::filesystem::path& path);
  // Closes without saving: unsaved changes are lost, as in a kill.
  ~SqlitePreferencesStore() override;

  SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
  SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

  // Opens (creating the file and its folder when missing) and reads every
  // row. Unsaved changes of a store opened before are dropped. On failure the
  // error names the path and the reason, and the store is empty and in memory.
  bool Open(const std::filesystem::path& path);
  // Closes without saving; the values stay readable in memory.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  bool IsReadOnly() const override { return db_ != nullptr && readOnly_; }
  const std::filesystem::path& Path() const { return path_; }

  // How long Save() waits for another connection's write lock.
  void SetBusyTimeout(std::chrono::milliseconds timeout);

  using PreferencesStore::GetString;
  std::optional<std::string> GetString(const std::string& key) const override;
  bool HasKey(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;
  std::vector<std::string> Keys() const override;
  // A full checkpoint on this thread that also empties the -wal file, for
  // the moments the process may end next. False (with a warning) when it
  // failed; the saved values are then still safe in the log.
  bool Checkpoint() override;

  // Background: Save() hands the checkpoint to the store's thread (the
  // default). Inline: Save() checkpoints before it returns (deterministic,
  // for tests that count file operations). None: only SQLite's own
  // checkpoint once the log passes 1000 pages, as the store ran before each
  // save was checkpointed (the save benchmark's baseline; a lost -wal file
  // then takes the saves with it).
  enum class CheckpointMode { Background, Inline, None };
  void SetCheckpointMode(CheckpointMode mode);
  // Waits until the store's thread has checkpointed everything saved so far;
  // false when `timeout` passed first or its last checkpoint failed.
  bool WaitForCheckpoint(std::chrono::milliseconds timeout);

  // The value of a pragma on the store's own connection ("synchronous",
  // "journal_mode"), for checks; nullopt when closed or not a plain name.
  std::optional<std::string> PragmaValue(const std::string& name) const;

  bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }

 private:
  enum class Access { ReadWrite, ReadOnly, Immutable };
  // Opens the file with this access and reads every row; false with the
  // reason and SQLite's result code (the store closed) when it cannot.
  bool TryOpen(Access access, std::string& reason, int& code);
  bool ReadAll(std::string& reason, int& code);
  bool WritePending();
  void Rollback();
  void FailOpen(const std::string& reason);
  bool RunCheckpoint(int mode);
  void RequestBackgroundCheckpoint();
  void StopCheckpointer();
  void CheckpointerLoop(std::string file);
  void ReportBackgroundFailure();

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  std::chrono::milliseconds busyTimeout_{5000};

  std::map<std::string, std::string> values_;
  // Changes since the last successful Save(): a value to write, or nullopt
  // to delete. clearAll_ means "empty the table first".
  std::map<std::string, std::optional<std::string>> pending_;
  bool clearAll_ = false;
  bool readOnly_ = false;

  // The checkpointing thread: it has a connection of its own and never logs
  // (log sinks are not ours to call from another thread); a failure is
  // reported by the main thread at the next save.
  CheckpointMode checkpoints_ = CheckpointMode::Background;
  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_, checkpointDone_;
  bool checkpointDue_ = false;
  bool checkpointRunning_ = false;
  bool stopCheckpointer_ = false;
  bool lastBackgroundOk_ = true;
  std::string backgroundFailure_;
};

}  // namespace Platform
