#pragma once
// Preferences kept in a SQLite database file (the profile's prefs.sqlite3).
//
// Every row is read into memory at Open(); reads never touch the file. Changes
// are collected as pending and written by Save() in one transaction, so a
// crash leaves either all of a Save() on disk or none of it. WAL journal with
// synchronous=FULL: a Save() that returned true survives a power cut.
//
// A file that cannot be opened as a database (wrong path, a directory, bytes
// that are not a database, a table of another shape) is logged and left
// exactly as it is; the store then works in memory only and Save() fails.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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

  bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }

 private:
  bool Prepare();
  bool ReadAll();
  bool WritePending();
  void Rollback();
  void FailOpen(const std::string& reason);

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  std::chrono::milliseconds busyTimeout_{5000};

  std::map<std::string, std::string> values_;
  // Changes since the last successful Save(): a value to write, or nullopt
  // to delete. clearAll_ means "empty the table first".
  std::map<std::string, std::optional<std::string>> pending_;
  bool clearAll_ = false;
};

}  // namespace Platform
