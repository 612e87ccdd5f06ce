/*
 * Serves preferences from a map in memory and writes changes to an SQLite table, one transaction
 * per Save. Open loads the rows into values_, and GetString, HasKey and Keys answer from there.
 * Setters change values_ at once and note the difference in pending_ and clearAll_, which Save
 * replays and clears only after COMMIT. Committed rows land in the write-ahead log first; a
 * checkpoint then moves them into the main file, on the calling thread or on a worker with its own
 * connection. Close joins that worker before it lets go of the database.
 */
#include "Platform/Prefs/SqlitePreferencesStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "Platform/Core/Log.h"
#include "Platform/Prefs/ProfileStorage.h"

namespace Platform {

namespace {

// Owns one prepared statement; every value reaches SQL through Bind only.
class Statement {
 public:
  // A failed prepare is not reported here; callers ask Ok() before they step.
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  // Indexes start at 1. SQLITE_TRANSIENT makes SQLite take its own copy, so text need not outlive
  // the call.
  bool Bind(int index, const std::string& text) {
    // Explicit length: the text is stored byte for byte.
    return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
  }
  int Step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  // Asked after sqlite3_column_text, which may convert the value and so change its length.
  // Building the string from the count keeps embedded zero bytes.
  int bytes = sqlite3_column_bytes(stmt, column);
  if (!text || bytes <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

std::string Shown(const std::filesystem::path& path) { return path.empty() ? std::string("(no file)") : path.string(); }

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore() = default;

SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& path) { Open(path); }

SqlitePreferencesStore::~SqlitePreferencesStore() { Close(); }

void SqlitePreferencesStore::Close() {
  StopCheckpointer();
  if (!db_) return;
  // The failure paths of TryOpen and ReadAll get here while a Statement is still alive; the v2
  // call puts off the release until that statement is finalized.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePreferencesStore::SetBusyTimeout(std::chrono::milliseconds timeout) {
  busyTimeout_ = timeout;
  if (db_) sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
}

// Leaves a store that works in memory only: db_ is null, so Save fails until a later Open
// succeeds. path_ stays for the messages.
void SqlitePreferencesStore::FailOpen(const std::string& reason) {
  Log::Error(
      "Preferences: cannot open {0}: {1}; the preferences are kept in memory only and "
      "will not be saved, the file is left as it is",
      Shown(path_), reason);
  Close();
  values_.clear();
}

namespace {

// A file that is there but cannot be written (a read-only folder or volume,
// a full disk, a log or shared-memory file that cannot be made) can still be
// read; a file that is not a database, or is damaged, is left alone.
bool IsWriteProblem(int code) {
  // Extended codes carry the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xff is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

// "file:" form of a path, for opening with URI parameters.
std::string FileUri(const std::filesystem::path& path, const char* parameters) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  const std::string text = (ec ? path : absolute).string();
  std::string uri = "file:";
  static const char* hex = "0123456789ABCDEF";
  // Other bytes are percent-encoded, so a '?' or '#' in a folder name does not end the path early.
  // A space, 0x20, becomes %20. The unsigned type keeps c >> 4 within the table for bytes above
  // 127.
  for (unsigned char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  uri += '?';
  uri += parameters;
  return uri;
}

}  // namespace

bool SqlitePreferencesStore::Open(const std::filesystem::path& path) {
  if (HasPendingChanges())
    Log::Warning("Preferences: unsaved changes of {0} are dropped by opening {1}", Shown(path_), Shown(path));
  // The old connection and values go first, so a failed open cannot leave the previous file's
  // values behind.
  Close();
  path_ = path;
  values_.clear();
  pending_.clear();
  clearAll_ = false;
  readOnly_ = false;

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

  std::string reason;
  int code = SQLITE_OK;
  if (TryOpen(Access::ReadWrite, reason, code)) return true;

  // A damaged file, or one that is not a database, gives another code and goes straight to
  // FailOpen.
  if (IsWriteProblem(code) && std::filesystem::is_regular_file(path, ec)) {
    // Resume from what the file holds. Without a usable shared-memory file
    // the file is read as it stands; the main file has every saved value,
    // since each save is checkpointed into it.
    std::string readReason;
    int readCode = SQLITE_OK;
    if (TryOpen(Access::ReadOnly, readReason, readCode) || TryOpen(Access::Immutable, readReason, readCode)) {
      readOnly_ = true;
      Log::Error(
          "Preferences: {0} can be read but not written ({1}); the game goes on from what it holds, "
          "but progress made from now on cannot be saved",
          path_.string(), reason);
      return true;
    }
  }
  FailOpen(reason);
  return false;
}

// Opens path_ with one kind of access and loads values_. After a failure db_ is null and values_
// empty, so Open can try the next kind; reason and code tell why.
bool SqlitePreferencesStore::TryOpen(Access access, std::string& reason, int& code) {
  int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  std::string name = path_.string();
  if (access == Access::Immutable) {
    // SQLite reads URI parameters only with this flag. With immutable=1 it takes no locks and does
    // not look for changes by others.
    flags |= SQLITE_OPEN_URI;
    name = FileUri(path_, "immutable=1");
  }
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    // A failed open usually still returns a handle, which holds the message and has to be closed;
    // it is null when memory for it ran out.
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (db) code = sqlite3_extended_errcode(db);
    sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
  // Code and message belong to the connection, so they are copied before Close.
  auto fail = [&] {
    code = sqlite3_extended_errcode(db_);
    reason = sqlite3_errmsg(db_);
    Close();
    values_.clear();
    return false;
  };
  // SQLite may open a write-protected file for reading only and still report success. Turning that
  // into SQLITE_READONLY sends Open to its read-only attempts.
  if (access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
    code = SQLITE_READONLY;
    reason = "the file is read-only";
    Close();
    return false;
  }

  // Everything is read before anything is written: a file that is not a
  // database, or one whose rows cannot be read, is left byte for byte as it was.
  bool hasTable = false;
  {
    Statement table(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    // sqlite3_open_v2 does not read the file's content; this query does, so a file that is no
    // database shows up here.
    int step = table.Ok() ? table.Step() : SQLITE_ERROR;
    if (step != SQLITE_ROW && step != SQLITE_DONE) return fail();
    hasTable = step == SQLITE_ROW;
  }
  if (hasTable && !ReadAll(reason, code)) return false;
  if (access != Access::ReadWrite) return true;

  {
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.Ok() || journal.Step() != SQLITE_ROW) return fail();
    std::string mode = ColumnText(journal.Get(), 0);
    if (mode != "wal")
      Log::Warning("Preferences: {0} uses journal mode \"{1}\" (write-ahead log unavailable)", path_.string(), mode);
  }
  // FULL syncs the log at each commit; in WAL mode NORMAL could lose the latest commits in a power
  // cut.
  if (!Exec(db_, "PRAGMA synchronous=FULL") ||
      !Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)"))
    return fail();
  return true;
}

bool SqlitePreferencesStore::ReadAll(std::string& reason, int& code) {
  auto fail = [&] {
    code = sqlite3_extended_errcode(db_);
    reason = sqlite3_errmsg(db_);
    Close();
    values_.clear();
    return false;
  };
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select.Ok()) return fail();
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    // SQLite allows NULL in a TEXT PRIMARY KEY column, and the table may have been created without
    // NOT NULL.
    if (sqlite3_column_type(select.Get(), 0) == SQLITE_NULL || sqlite3_column_type(select.Get(), 1) == SQLITE_NULL) {
      Log::Warning("Preferences: {0} has a row without key or value; it is ignored", path_.string());
      continue;
    }
    values_[ColumnText(select.Get(), 0)] = ColumnText(select.Get(), 1);
  }
  // An end other than SQLITE_DONE discards the rows already read, so a partial load never passes
  // for the whole file.
  if (rc != SQLITE_DONE) return fail();
  return true;
}

std::optional<std::string> SqlitePreferencesStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool SqlitePreferencesStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) {
  // Repeated sets of one key collapse into its last value, which Save writes once.
  values_[key] = value;
  pending_[key] = value;
}

void SqlitePreferencesStore::DeleteKey(const std::string& key) {
  // A key that readers do not see needs no new entry. After DeleteAll, setting "a" and deleting it
  // again leaves pending_ empty with clearAll_ still true.
  if (values_.erase(key) == 0) return;
  // After DeleteAll the table is emptied anyway; only a later set needs undoing.
  if (clearAll_)
    pending_.erase(key);
  else
    pending_[key] = std::nullopt;
}

void SqlitePreferencesStore::DeleteAll() {
  values_.clear();
  // Earlier changes lose their meaning, since Save empties the table before it replays pending_.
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
  // Autocommit is off only inside a transaction. SQLite ends the transaction itself on some
  // errors, and a ROLLBACK would then fail.
  if (db_ && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
}

bool SqlitePreferencesStore::WritePending() {
  // The wipe comes first: DeleteAll followed by setting "a" leaves just "a" in the table.
  if (clearAll_ && !Exec(db_, "DELETE FROM prefs")) return false;
  Statement upsert(db_,
                   "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.Ok() || !remove.Ok()) return false;
  for (const auto& [key, value] : pending_) {
    Statement& stmt = value ? upsert : remove;
    // A statement that has been stepped must be reset before it takes new bindings; both are
    // prepared once and reused for the whole loop.
    sqlite3_reset(stmt.Get());
    if (!stmt.Bind(1, key)) return false;
    if (value && !stmt.Bind(2, *value)) return false;
    if (stmt.Step() != SQLITE_DONE) return false;
  }
  return true;
}

bool SqlitePreferencesStore::Save() {
  if (!db_) {
    Log::Error("Preferences: save failed: {0} is not open; changes are kept in memory only", Shown(path_));
    return false;
  }
  // With nothing pending, even a read-only store reports success.
  if (!HasPendingChanges()) return true;
  // Opening said once that nothing can be saved; each save need not repeat it.
  if (readOnly_) return false;

  // IMMEDIATE takes the write lock at the start, so a competing writer is met here, after the busy
  // timeout, and not halfway through the changes.
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    Log::Error("Preferences: save to {0} failed: {1}; changes stay pending", path_.string(), sqlite3_errmsg(db_));
    return false;
  }
  if (!WritePending() || !Exec(db_, "COMMIT")) {
    // Read the message before ROLLBACK replaces it.
    std::string reason = sqlite3_errmsg(db_);
    Rollback();
    Log::Error("Preferences: save to {0} failed: {1}; nothing was written, changes stay pending", path_.string(),
               reason);
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  // The values are durable in the log now. Moving them into the main file
  // soon after keeps a lost -wal file from taking them along, and keeps the
  // log as small as one save.
  if (checkpoints_ == CheckpointMode::Inline)
    RunCheckpoint(SQLITE_CHECKPOINT_PASSIVE);
  else if (checkpoints_ == CheckpointMode::Background)
    RequestBackgroundCheckpoint();
  // The checkpoint's outcome does not alter the result, because the commit has already succeeded.
  ProfileStorage::Sync();
  return true;
}

bool SqlitePreferencesStore::Checkpoint() {
  if (!db_) return false;
  if (readOnly_) return true;
  ReportBackgroundFailure();
  // TRUNCATE also cuts the log to zero length and may wait for other connections, unlike the
  // passive run after a save. Changes not yet saved are not part of it.
  bool done = RunCheckpoint(SQLITE_CHECKPOINT_TRUNCATE);
  ProfileStorage::Sync();
  return done;
}

bool SqlitePreferencesStore::RunCheckpoint(int mode) {
  int logFrames = 0, moved = 0;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logFrames, &moved) == SQLITE_OK) return true;
  Log::Warning(
      "Preferences: moving the saved values of {0} from its write-ahead log into the file failed: {1}; "
      "they are safe in the log and move with the next save",
      path_.string(), sqlite3_errmsg(db_));
  return false;
}

void SqlitePreferencesStore::SetCheckpointMode(CheckpointMode mode) {
  // Leaving Background joins the worker. Entering it starts nothing: the next save creates the
  // thread.
  if (mode != CheckpointMode::Background) StopCheckpointer();
  checkpoints_ = mode;
}

void SqlitePreferencesStore::RequestBackgroundCheckpoint() {
  ReportBackgroundFailure();
  // A build of SQLite without threads checkpoints on this thread.
  if (!sqlite3_threadsafe()) {
    RunCheckpoint(SQLITE_CHECKPOINT_PASSIVE);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(checkpointMutex_);
    // Requests made before the worker wakes merge into one round.
    checkpointDue_ = true;
  }
  if (!checkpointer_.joinable()) {
    // An earlier StopCheckpointer leaves the flag true, which would end the new thread at once.
    stopCheckpointer_ = false;
    checkpointer_ = std::thread(&SqlitePreferencesStore::CheckpointerLoop, this, path_.string());
  }
  checkpointWake_.notify_one();
}

void SqlitePreferencesStore::CheckpointerLoop(std::string file) {
  sqlite3* db = nullptr;
  std::string failure;
  // A connection learns that the file is in WAL mode only from reading it;
  // until then a checkpoint on it does nothing.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      !Exec(db, "SELECT count(*) FROM sqlite_schema")) {
    // Kept for the life of the thread: without a connection each round fails with this text, yet
    // waiters still get an answer.
    failure = db ? sqlite3_errmsg(db) : "cannot open a second connection";
    sqlite3_close_v2(db);
    db = nullptr;
  }
  std::unique_lock<std::mutex> lock(checkpointMutex_);
  while (true) {
    // The condition is tested before sleeping, so a request made while the connection was opening
    // is not missed.
    checkpointWake_.wait(lock, [this] { return checkpointDue_ || stopCheckpointer_; });
    if (stopCheckpointer_) break;
    // Cleared before the work, so a save made during the checkpoint can set it again and get
    // another round.
    checkpointDue_ = false;
    checkpointRunning_ = true;
    // Unlocked during the disk work, so a save can leave its request without waiting for it.
    lock.unlock();
    bool ok = false;
    std::string why = failure;
    if (db) {
      int logFrames = 0, moved = 0;
      // Passive: never waits for the game's own writes.
      // Frames it leaves behind were written meanwhile, and their save has
      // asked for another round.
      int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &moved);
      ok = rc == SQLITE_OK;
      if (!ok) why = sqlite3_errmsg(db);
    }
    lock.lock();
    checkpointRunning_ = false;
    lastBackgroundOk_ = ok;
    if (!ok) backgroundFailure_ = why;
    checkpointDone_.notify_all();
  }
  lock.unlock();
  sqlite3_close_v2(db);
}

void SqlitePreferencesStore::ReportBackgroundFailure() {
  std::string failure;
  {
    std::lock_guard<std::mutex> lock(checkpointMutex_);
    // The swap empties the stored text, so a failure is logged once, by the calling thread and
    // after the lock is released.
    failure.swap(backgroundFailure_);
  }
  if (!failure.empty())
    Log::Warning(
        "Preferences: moving the saved values of {0} from its write-ahead log into the file failed: {1}; "
        "they are safe in the log and move with the next save",
        path_.string(), failure);
}

bool SqlitePreferencesStore::WaitForCheckpoint(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(checkpointMutex_);
  if (!checkpointer_.joinable()) return lastBackgroundOk_;
  // Both flags are needed: checkpointDue_ is already false while a round runs. A timeout gives
  // false.
  bool idle = checkpointDone_.wait_for(lock, timeout, [this] { return !checkpointDue_ && !checkpointRunning_; });
  return idle && lastBackgroundOk_;
}

void SqlitePreferencesStore::StopCheckpointer() {
  if (!checkpointer_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(checkpointMutex_);
    // Set under the mutex, or the worker could miss the wake-up between testing its condition and
    // going to sleep, and the join would hang.
    stopCheckpointer_ = true;
  }
  checkpointWake_.notify_one();
  checkpointer_.join();
  // No lock is needed once the thread has ended. A request overtaken by the stop is dropped; its
  // values are already committed.
  checkpointDue_ = false;
}

std::optional<std::string> SqlitePreferencesStore::PragmaValue(const std::string& name) const {
  if (!db_ || name.empty()) return std::nullopt;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || c == '_')) return std::nullopt;
  Statement pragma(db_, ("PRAGMA " + name).c_str());
  if (!pragma.Ok() || pragma.Step() != SQLITE_ROW) return std::nullopt;
  return ColumnText(pragma.Get(), 0);
}

}  // namespace Platform
