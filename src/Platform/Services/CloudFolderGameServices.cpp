/*
 * Keeps saved games as plain files in one folder and answers each request through a callback
 * posted to the engine. Authenticate() checks the folder and sets the signed-in flag that open,
 * read and commit test first. Those then check the folder again, the name, and the file on disk,
 * in that order, and the first failure decides the status. Open has to succeed before read or
 * commit, as both demand metadata with isOpen set.
 */
#include "Platform/Services/CloudFolderGameServices.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Log.h"

namespace fs = std::filesystem;

namespace Platform {

using Status = SavedGameRequestStatus;

// Requests capture this by shared_ptr instead of capturing the client, so a callback still pending
// when the client is destroyed has valid data to work on.
struct CloudFolderGameServices::State {
  fs::path folder;
  bool authenticated = false;
};

namespace {

// Whether the folder can hold saved games now; Success when it can.
Status CheckFolder(const fs::path& folder) {
  if (folder.empty()) return Status::AuthenticationError;
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  // A path that does not exist may also set the error; it is let through here so that it ends as
  // FolderMissing below.
  if (error && error != std::errc::no_such_file_or_directory)
    return error == std::errc::permission_denied ? Status::PermissionDenied : Status::InternalError;
  if (!fs::exists(status)) return Status::FolderMissing;
  if (!fs::is_directory(status)) return Status::FolderMissing;
  // Replacing a file needs write and search rights on the folder itself. A read-only file system
  // (EROFS) counts as a permission problem too.
  if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
    return errno == EACCES || errno == EROFS || errno == EPERM ? Status::PermissionDenied : Status::InternalError;
  return Status::Success;
}

// The saved game's file is absent (Success, `exists` false), or a plain file
// that may be read and is not too large.
Status CheckFile(const fs::path& file, bool& exists) {
  std::error_code error;
  // Not followed: a link could name a file outside the cloud folder.
  const fs::file_status status = fs::symlink_status(file, error);
  exists = false;
  if (error && error != std::errc::no_such_file_or_directory) return Status::InternalError;
  if (!fs::exists(status)) return Status::Success;
  exists = true;
  // A symbolic link ends here as well, since its own type was read above, not its target's.
  if (!fs::is_regular_file(status)) return Status::CorruptData;
  const uintmax_t size = fs::file_size(file, error);
  if (error) return Status::InternalError;
  // A file of exactly 4194304 bytes passes; one byte more is CorruptData.
  if (size > CloudFolderGameServices::kMaxBytes) return Status::CorruptData;
  return Status::Success;
}

void Report(const char* what, const fs::path& where, Status status) {
  Log::Warning("Cloud folder: {0} {1} failed: {2}", what, where.string(), SavedGameRequestStatusName(status));
}

}  // namespace

CloudFolderGameServices::CloudFolderGameServices(fs::path folder) : state_(std::make_shared<State>()) {
  state_->folder = std::move(folder);
}

const fs::path& CloudFolderGameServices::Folder() const { return state_->folder; }

bool CloudFolderGameServices::IsAuthenticated() const { return state_->authenticated; }

void CloudFolderGameServices::Authenticate(AuthCallback done) {
  Engine::Current().Post([state = state_, done = std::move(done)] {
    const Status status = CheckFolder(state->folder);
    // Assigned on failure too, so a repeated sign-in can also sign the client out.
    state->authenticated = status == Status::Success;
    if (!state->folder.empty() && !state->authenticated) Report("signing in to", state->folder, status);
    if (done) done(state->authenticated);
  });
}

void CloudFolderGameServices::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                                  ConflictResolutionStrategy, OpenCallback done) {
  // One copy of each game exists, so there is never a conflict to resolve.
  Engine::Current().Post([state = state_, filename, done = std::move(done)] {
    SavedGameMetadata game{filename, false};
    // Checked again on each request because the folder can vanish or lose its rights after
    // sign-in.
    Status status = state->authenticated ? CheckFolder(state->folder) : Status::AuthenticationError;
    if (status == Status::Success && !IsValidName(filename)) status = Status::BadInputError;
    bool exists = false;
    // An absent file still opens: the exists flag is not looked at, and a later read returns
    // Success with no bytes.
    if (status == Status::Success) status = CheckFile(state->folder / filename, exists);
    if (status == Status::Success)
      game.isOpen = true;
    else if (status != Status::AuthenticationError)
      Report("opening", state->folder / filename, status);
    if (done) done(status, game);
  });
}

void CloudFolderGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) {
  Engine::Current().Post([state = state_, game, done = std::move(done)] {
    std::vector<uint8_t> bytes;
    Status status = state->authenticated ? CheckFolder(state->folder) : Status::AuthenticationError;
    if (status == Status::Success && (!game.isOpen || !IsValidName(game.filename))) status = Status::BadInputError;
    const fs::path file = state->folder / game.filename;
    bool exists = false;
    if (status == Status::Success) status = CheckFile(file, exists);
    if (status == Status::Success && exists) {
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        // The stream does not say why it failed to open, so the access rights are asked
        // separately.
        status = ::access(file.c_str(), R_OK) != 0 ? Status::PermissionDenied : Status::InternalError;
      } else {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) status = Status::InternalError;
        // The file can grow between CheckFile() and the read, so the size is tested on what
        // actually arrived.
        if (bytes.size() > kMaxBytes) status = Status::CorruptData;
      }
    }
    if (status != Status::Success) {
      bytes.clear();
      if (status != Status::AuthenticationError) Report("reading", file, status);
    }
    if (done) done(status, std::move(bytes));
  });
}

void CloudFolderGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate&,
                                           std::vector<uint8_t> data, CommitCallback done) {
  Engine::Current().Post([state = state_, game, data = std::move(data), done = std::move(done)] {
    Status status = state->authenticated ? CheckFolder(state->folder) : Status::AuthenticationError;
    // The same cap as for reading, so a committed game is not rejected for its size when read
    // back.
    if (status == Status::Success && (!game.isOpen || !IsValidName(game.filename) || data.size() > kMaxBytes))
      status = Status::BadInputError;
    const fs::path file = state->folder / game.filename;
    bool exists = false;
    // An absent file is fine here, but a link, a directory or an oversized file under that name
    // stops the commit instead of being replaced.
    if (status == Status::Success) status = CheckFile(file, exists);
    if (status == Status::Success) {
      std::string why;
      const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
      if (!AtomicFile::Write(file, bytes, &why)) {
        status = ::access(state->folder.c_str(), W_OK) != 0 ? Status::PermissionDenied : Status::InternalError;
        Log::Warning("Cloud folder: {0}", why);
      }
    }
    // Being signed out is an expected answer and is not logged.
    if (status != Status::Success && status != Status::AuthenticationError) Report("writing", file, status);
    if (done) done(status, game);
  });
}

}  // namespace Platform
