#pragma once
// A SQLite file system shim for the store's tests. While it is installed it is
// the default file system of every new connection: it passes each call to the
// real one, counts the calls that can fail on a device (open, lock, read,
// write, sync, truncate, shared-memory map) and can make the Nth of them fail,
// as a full disk, an I/O error or a lost lock would.
//
// Connections that must see the file as it really is (the test's own checks)
// open with the real file system by name: FaultVfs::RealName().
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <vector>

namespace PrefsTest {

class FaultVfs {
 public:
  enum class Op { Open, Lock, Read, Write, Sync, Truncate, ShmMap, ShmLock };
  enum class FileKind { Database, Log, Other };

  struct Call {
    Op op;
    FileKind file;
  };

  // Registers the shim as the default file system; the destructor puts the
  // real one back.
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  static const char* RealName();

  // Calls counted from now on; the journal of calls is cleared.
  void Reset();
  // The `n`th counted call from now (1-based) fails with `code`; 0: none.
  void FailAt(int n, int code = SQLITE_IOERR);
  // Lasting faults, as a read-only folder or volume gives them: every open
  // of these kinds of file fails with `code`; every shared-memory map fails;
  // the database file opens read-only whatever was asked.
  void FailOnOpenOf(std::vector<FileKind> kinds, int code);
  void FailShmMap(int code);
  void SetReadOnlyDatabase(bool readOnly) { readOnlyDatabase_ = readOnly; }
  bool ReadOnlyDatabase() const { return readOnlyDatabase_; }
  int LastingOpenFailure(FileKind kind) const;
  int LastingShmFailure() const { return shmFailure_; }

  // Whether the planned failure has happened, and which call it hit.
  bool Fired() const { return fired_; }
  Call FiredCall() const { return firedCall_; }
  const std::vector<Call>& Calls() const { return calls_; }
  int Count(Op op, FileKind file) const;

  static const char* Name(Op op);
  static const char* Name(FileKind file);

  // Used by the shim's callbacks.
  bool Enter(Op op, FileKind file, int& code);

 private:
  std::mutex mutex_;  // the store's checkpoint thread calls in too
  std::vector<Call> calls_;
  std::vector<FileKind> failOpenKinds_;
  int failOpenCode_ = SQLITE_OK;
  int shmFailure_ = SQLITE_OK;
  bool readOnlyDatabase_ = false;
  int failAt_ = 0;
  int failCode_ = SQLITE_IOERR;
  bool fired_ = false;
  Call firedCall_{};
};

}  // namespace PrefsTest
