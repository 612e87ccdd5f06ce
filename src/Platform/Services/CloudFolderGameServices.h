#pragma once
// The game-services client of desktop runs: saved games are files in a
// cloud folder that something outside the game keeps in step between the
// player's devices. Signed in means the folder is set, is a folder and may
// be written. A saved game is the file <folder>/<name>; a commit replaces it
// atomically (Platform::AtomicFile), so a kill leaves the old game whole.
//
// The work of each request is done in the frame it completes in, on the main
// thread. What can go wrong maps to a named status: the folder gone
// (FolderMissing), no right to read or write (PermissionDenied), a file that
// is not a plain file or is larger than kMaxBytes (CorruptData).
//
// No folder (the default, and always on the web build): not signed in.
#include <filesystem>
#include <memory>

#include "Platform/Services/GameServices.h"

namespace Platform {

class CloudFolderGameServices : public GameServicesClient {
 public:
  // A saved game is one save record; anything this large is not one.
  static constexpr uintmax_t kMaxBytes = 4u * 1024u * 1024u;

  explicit CloudFolderGameServices(std::filesystem::path folder = {});

  const std::filesystem::path& Folder() const;

  void Authenticate(AuthCallback done) override;
  bool IsAuthenticated() const override;
  void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                           ConflictResolutionStrategy strategy, OpenCallback done) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                    CommitCallback done) override;

 private:
  struct State;
  // Shared with the requests in flight, which may outlive a replaced client.
  std::shared_ptr<State> state_;
};

}  // namespace Platform
