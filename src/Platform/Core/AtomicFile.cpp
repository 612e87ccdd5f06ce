/*
 * Writes a file by filling a temporary one beside it, syncing it and renaming it over the target.
 * Each step that fails before the rename takes effect reports the reason, removes the temporary
 * file if it was opened, and returns false. The order of write, sync, close and rename is what
 * keeps the target whole.
 */
#include "Platform/Core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace Platform {

namespace {

std::function<void(const std::filesystem::path&)>& BeforeRenameHook() {
  static std::function<void(const std::filesystem::path&)> hook;
  return hook;
}

bool Fail(std::string* why, const std::string& what) {
  if (why) *why = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal may interrupt the call before any byte is written, so it is repeated. A short write
    // just advances done; a result of 0 counts as failure, or the loop might never end.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int result = ::fsync(fd);
  ::close(fd);
  return result == 0;
}

}  // namespace

void AtomicFile::SetBeforeRenameHook(std::function<void(const std::filesystem::path&)> hook) {
  BeforeRenameHook() = std::move(hook);
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes, std::string* why) {
  std::filesystem::path folder = file.parent_path();
  // A bare name such as "save.dat" has no parent path; "." gives the later steps a folder to
  // create and sync.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (why) *why = "cannot create the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  std::filesystem::path temp = file;
  // Staying in the target's folder keeps the rename within one file system, which rename needs.
  temp += tempSuffix;
  // O_NOFOLLOW: a link planted at the temporary name is not written through.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(why, "cannot create " + temp.string());
  bool written = WriteAll(fd, bytes);
  if (!written || ::fsync(fd) != 0) {
    // Fail reads errno, so it runs before close and unlink, which may change it.
    Fail(why, (written ? "cannot sync " : "cannot write ") + temp.string());
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // Some file systems report a write error only at close, so the rename waits for its result.
  if (::close(fd) != 0) {
    Fail(why, "cannot close " + temp.string());
    ::unlink(temp.c_str());
    return false;
  }
  if (auto& hook = BeforeRenameHook()) hook(temp);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Fail(why, "cannot replace " + file.string());
    ::unlink(temp.c_str());
    return false;
  }
  // The new contents are in place; a folder that cannot be synced only
  // risks the rename on a power cut, so that is not a failure of the write.
  SyncFolder(folder);
  return true;
}

}  // namespace Platform
