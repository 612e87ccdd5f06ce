/*
 * Puts a layer between SQLite and its real VFS that records file operations and makes chosen ones
 * fail. While an instance exists the layer is the default VFS; Open wraps each real file, and the
 * wrapper's methods either return an error or forward to the real file. Faults come in two kinds:
 * a single one, fired by Enter at the nth recorded call, and lasting ones, checked before Enter
 * and therefore not recorded. SQLite's callbacks are free functions, so they reach the instance
 * through one shared pointer, which limits the program to one instance at a time.
 */
#include "FaultVfs.h"

#include <cassert>
#include <cstddef>
#include <utility>

namespace PrefsTest {

namespace {

// Null while no instance exists; the callbacks then forward without recording or failing anything.
FaultVfs* active = nullptr;
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;

// The file object SQLite sees. The base must stay the first member, because SQLite passes a
// pointer to it that is cast back to this type. The real file's object lies in the same
// allocation, directly behind this struct.
struct ShimFile {
  sqlite3_file base;
  FaultVfs::FileKind kind;
  sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->inner; }
FaultVfs::FileKind Kind(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->kind; }

// Counts the call and says whether it fails (with `code`).
bool Fails(FaultVfs::Op op, FaultVfs::FileKind kind, int& code) { return active && !active->Enter(op, kind, code); }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  // Left unset on purpose: Enter writes it just when it makes the call fail, and it is read in no
  // other case.
  int code;
  if (Fails(FaultVfs::Op::Read, Kind(f), code)) return code;
  return Inner(f)->pMethods->xRead(Inner(f), buffer, amount, offset);
}
// The fault is decided before forwarding, so a failing write leaves the real file untouched.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  int code;
  if (Fails(FaultVfs::Op::Write, Kind(f), code)) return code;
  return Inner(f)->pMethods->xWrite(Inner(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  int code;
  if (Fails(FaultVfs::Op::Truncate, Kind(f), code)) return code;
  return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  int code;
  if (Fails(FaultVfs::Op::Sync, Kind(f), code)) return code;
  return Inner(f)->pMethods->xSync(Inner(f), flags);
}
// Forwarded without going through Enter, so it does not shift the count that FailAt relies on. The
// same holds for Unlock and the other plain forwarders.
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) {
  int code;
  if (Fails(FaultVfs::Op::Lock, Kind(f), code)) return code;
  return Inner(f)->pMethods->xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  int code;
  // Tested ahead of the counted fault, so these failures leave no entry in the call log.
  if (active && active->LastingShmFailure() != SQLITE_OK) return active->LastingShmFailure();
  if (Fails(FaultVfs::Op::ShmMap, Kind(f), code)) return code;
  return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
// Releases skip Fails through the short circuit and so are not counted either. A plain
// SQLITE_IOERR is turned into SQLITE_BUSY, the answer for a lock that could not be had; other
// codes pass unchanged.
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  int code;
  // Only taking a lock can fail; releasing one always works.
  if ((flags & SQLITE_SHM_LOCK) && Fails(FaultVfs::Op::ShmLock, Kind(f), code))
    return code == SQLITE_IOERR ? SQLITE_BUSY : code;
  return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Inner(f)->pMethods->xFetch(Inner(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
  return Inner(f)->pMethods->xUnfetch(Inner(f), offset, p);
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 tells
// SQLite that the shared memory and the fetch methods are present.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shimFile = reinterpret_cast<ShimFile*>(file);
  // SQLite calls xClose after a failed open if this is set, so it stays null until the real file
  // is open.
  shimFile->base.pMethods = nullptr;
  shimFile->kind = (flags & SQLITE_OPEN_MAIN_DB) ? FaultVfs::FileKind::Database
                   : (flags & SQLITE_OPEN_WAL)   ? FaultVfs::FileKind::Log
                                                 : FaultVfs::FileKind::Other;
  // Uses the extra room that the constructor asks for in szOsFile.
  shimFile->inner = reinterpret_cast<sqlite3_file*>(shimFile + 1);
  int code;
  if (active && active->LastingOpenFailure(shimFile->kind) != SQLITE_OK)
    return active->LastingOpenFailure(shimFile->kind);
  // A plain SQLITE_IOERR is reported as SQLITE_CANTOPEN, the usual error of an open.
  if (Fails(FaultVfs::Op::Open, shimFile->kind, code)) return code == SQLITE_IOERR ? SQLITE_CANTOPEN : code;
  // Creating goes together with read-write access, so both flags are dropped: READWRITE | CREATE
  // becomes READONLY. The real open then fills outFlags for the changed request.
  if (active && active->ReadOnlyDatabase() && shimFile->kind == FaultVfs::FileKind::Database &&
      (flags & SQLITE_OPEN_READWRITE)) {
    // What the real file system does when the volume refuses writing.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int rc = real->xOpen(real, name, shimFile->inner, flags, outFlags);
  if (rc == SQLITE_OK && shimFile->inner->pMethods) {
    // The forwarders call the version 3 methods without checking, so the real file has to provide
    // them.
    assert(shimFile->inner->pMethods->iVersion >= 3);
    shimFile->base.pMethods = &kMethods;
  } else if (shimFile->inner->pMethods) {
    // The open failed but left methods behind. SQLite sees a null pMethods in the wrapper and
    // won't close it, so the real file is closed here.
    shimFile->inner->pMethods->xClose(shimFile->inner);
  }
  return rc;
}

}  // namespace

FaultVfs::FaultVfs() {
  assert(!active && "one shim at a time");
  // Done for the first instance only; later ones reuse the stored pointer and copy. Copying the
  // whole struct keeps the real VFS's other functions, such as deleting files, in place.
  if (!real) {
    real = sqlite3_vfs_find(nullptr);
    shim = *real;
    shim.zName = "storygame-fault-shim";
    // SQLite allocates this many bytes per file, which must hold the wrapper and the real file
    // object behind it.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.xOpen = Open;
    shim.pNext = nullptr;
  }
  active = this;
  // The 1 makes it the default, so databases opened without naming a VFS pass through it.
  sqlite3_vfs_register(&shim, 1);
}

// Hands the default back to the real VFS before removing the layer.
FaultVfs::~FaultVfs() {
  sqlite3_vfs_register(real, 1);
  sqlite3_vfs_unregister(&shim);
  active = nullptr;
}

// Before the first instance the default VFS is still the real one, so looking it up gives the
// right name.
const char* FaultVfs::RealName() { return real ? real->zName : sqlite3_vfs_find(nullptr)->zName; }

// Clears the log and the single fault but leaves the lasting failures as they are.
void FaultVfs::Reset() {
  calls_.clear();
  failAt_ = 0;
  fired_ = false;
}

// Counting starts anew at 1. With n = 3 two calls pass, the third fails and the fourth passes
// again; 0 turns the fault off.
void FaultVfs::FailAt(int n, int code) {
  calls_.clear();
  failAt_ = n;
  failCode_ = code;
  fired_ = false;
}

// Lasts until the next call replaces it; an empty list ends it.
void FaultVfs::FailOnOpenOf(std::vector<FileKind> kinds, int code) {
  failOpenKinds_ = std::move(kinds);
  failOpenCode_ = code;
}

// Stays in force until set back to SQLITE_OK.
void FaultVfs::FailShmMap(int code) { shmFailure_ = code; }

int FaultVfs::LastingOpenFailure(FileKind kind) const {
  for (FileKind k : failOpenKinds_)
    if (k == kind) return failOpenCode_;
  return SQLITE_OK;
}

// Returns true if the call may go ahead. The call is logged first, so a failing one is included in
// Count. The lock keeps appending and comparing together, so two threads can't both be the nth
// call.
bool FaultVfs::Enter(Op op, FileKind file, int& code) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back({op, file});
  if (failAt_ > 0 && static_cast<int>(calls_.size()) == failAt_) {
    fired_ = true;
    firedCall_ = {op, file};
    code = failCode_;
    return false;
  }
  return true;
}

int FaultVfs::Count(Op op, FileKind file) const {
  int n = 0;
  for (const Call& call : calls_)
    if (call.op == op && call.file == file) ++n;
  return n;
}

const char* FaultVfs::Name(Op op) {
  switch (op) {
    case Op::Open:
      return "open";
    case Op::Lock:
      return "lock";
    case Op::Read:
      return "read";
    case Op::Write:
      return "write";
    case Op::Sync:
      return "sync";
    case Op::Truncate:
      return "truncate";
    case Op::ShmMap:
      return "shm-map";
    case Op::ShmLock:
      return "shm-lock";
  }
  return "?";
}

const char* FaultVfs::Name(FileKind file) {
  switch (file) {
    case FileKind::Database:
      return "database";
    case FileKind::Log:
      return "log";
    case FileKind::Other:
      return "other";
  }
  return "?";
}

}  // namespace PrefsTest
