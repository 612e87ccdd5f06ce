#include "Platform/Prefs/SqlitePreferencesStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "Platform/Core/Log.h"

namespace Platform {

namespace {

// Owns one prepared statement; every value reaches SQL through Bind only.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  bool Bind(int index, const std::string& text) {
    // Explicit length: the text is stored byte for byte.
    return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
  }
  int Step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  int bytes = sqlite3_column_bytes(stmt, column);
  if (!text || bytes <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

std::string Shown(const std::filesystem::path& path) {
  return path.empty() ? std::string("(no file)") : path.string();
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore() = default;

SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& path) { Open(path); }

SqlitePreferencesStore::~SqlitePreferencesStore() { Close(); }

void SqlitePreferencesStore::Close() {
  if (!db_) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePreferencesStore::SetBusyTimeout(std::chrono::milliseconds timeout) {
  busyTimeout_ = timeout;
  if (db_) sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
}

void SqlitePreferencesStore::FailOpen(const std::string& reason) {
  Log::Error("Preferences: cannot open {0}: {1}; the preferences are kept in memory only and "
             "will not be saved, the file is left as it is",
             Shown(path_), reason);
  Close();
  values_.clear();
}

bool SqlitePreferencesStore::Open(const std::filesystem::path& path) {
  if (HasPendingChanges())
    Log::Warning("Preferences: unsaved changes of {0} are dropped by opening {1}", Shown(path_),
                 Shown(path));
  Close();
  path_ = path;
  values_.clear();
  pending_.clear();
  clearAll_ = false;

  if (path.empty()) {
    FailOpen("no file name given");
    return false;
  }
  std::error_code ec;
  std::filesystem::path folder = path.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      FailOpen("cannot create the folder " + folder.string() + ": " + ec.message());
      return false;
    }
  }
  if (std::filesystem::is_directory(path, ec)) {
    FailOpen("it is a folder, not a file");
    return false;
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    FailOpen(reason);
    return false;
  }
  db_ = db;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));

  // Everything is read before anything is written: a file that is not a
  // database, or one whose rows cannot be read, is left byte for byte as it was.
  bool hasTable = false;
  {
    Statement table(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    int step = table.Ok() ? table.Step() : SQLITE_ERROR;
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
      FailOpen(sqlite3_errmsg(db_));
      return false;
    }
    hasTable = step == SQLITE_ROW;
  }
  if (hasTable && !ReadAll()) return false;

  {
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.Ok() || journal.Step() != SQLITE_ROW) {
      FailOpen(sqlite3_errmsg(db_));
      return false;
    }
    std::string mode = ColumnText(journal.Get(), 0);
    if (mode != "wal")
      Log::Warning("Preferences: {0} uses journal mode \"{1}\" (write-ahead log unavailable)",
                   path_.string(), mode);
  }
  if (!Exec(db_, "PRAGMA synchronous=FULL") ||
      !Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
    FailOpen(sqlite3_errmsg(db_));
    return false;
  }
  if (sqlite3_db_readonly(db_, "main") == 1)
    Log::Error("Preferences: {0} is read-only; changes will not be saved", path_.string());
  return true;
}

bool SqlitePreferencesStore::ReadAll() {
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select.Ok()) {
    FailOpen(sqlite3_errmsg(db_));
    return false;
  }
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    if (sqlite3_column_type(select.Get(), 0) == SQLITE_NULL ||
        sqlite3_column_type(select.Get(), 1) == SQLITE_NULL) {
      Log::Warning("Preferences: {0} has a row without key or value; it is ignored",
                   path_.string());
      continue;
    }
    values_[ColumnText(select.Get(), 0)] = ColumnText(select.Get(), 1);
  }
  if (rc != SQLITE_DONE) {
    FailOpen(sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

std::optional<std::string> SqlitePreferencesStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool SqlitePreferencesStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  pending_[key] = value;
}

void SqlitePreferencesStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  // After DeleteAll the table is emptied anyway; only a later set needs undoing.
  if (clearAll_)
    pending_.erase(key);
  else
    pending_[key] = std::nullopt;
}

void SqlitePreferencesStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

std::vector<std::string> SqlitePreferencesStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

void SqlitePreferencesStore::Rollback() {
  if (db_ && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
}

bool SqlitePreferencesStore::WritePending() {
  if (clearAll_ && !Exec(db_, "DELETE FROM prefs")) return false;
  Statement upsert(db_,
                   "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.Ok() || !remove.Ok()) return false;
  for (const auto& [key, value] : pending_) {
    Statement& stmt = value ? upsert : remove;
    sqlite3_reset(stmt.Get());
    if (!stmt.Bind(1, key)) return false;
    if (value && !stmt.Bind(2, *value)) return false;
    if (stmt.Step() != SQLITE_DONE) return false;
  }
  return true;
}

bool SqlitePreferencesStore::Save() {
  if (!db_) {
    Log::Error("Preferences: save failed: {0} is not open; changes are kept in memory only",
               Shown(path_));
    return false;
  }
  if (!HasPendingChanges()) return true;

  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    Log::Error("Preferences: save to {0} failed: {1}; changes stay pending", path_.string(),
               sqlite3_errmsg(db_));
    return false;
  }
  if (!WritePending() || !Exec(db_, "COMMIT")) {
    // Read the message before ROLLBACK replaces it.
    std::string reason = sqlite3_errmsg(db_);
    Rollback();
    Log::Error("Preferences: save to {0} failed: {1}; nothing was written, changes stay pending",
               path_.string(), reason);
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace Platform
