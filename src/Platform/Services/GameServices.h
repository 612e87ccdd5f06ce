#pragma once
// The game-services client of the current run: sign-in and saved games
// opened by name, read and committed. Every request answers through its
// callback on the main thread, one frame or more after it was made (never
// inside the call), so callers can rely on a request being in flight until
// then. A run that never chose a client gets the cloud-folder client with no
// folder: not signed in, and every request fails with AuthenticationError.
//
//   Platform::GameServices::Client().Authenticate([](bool ok) { ... });
//
// Tests install a ScriptedGameServices (tests/Support) with Use().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Engine.h"

namespace Platform {

enum class SavedGameRequestStatus {
  Success,
  AuthenticationError,  // not signed in
  FolderMissing,        // the cloud folder is gone
  PermissionDenied,     // the folder or the file may not be read or written
  CorruptData,          // the stored game is not what a saved game may hold
  BadInputError,        // a name a saved game may not have, or a game that was not opened
  InternalError,        // any other failure of the file system
};
// "Success", "AuthenticationError", ...: the name written to the log.
const char* SavedGameRequestStatusName(SavedGameRequestStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseLastKnownGood, UseMostRecentlySaved };

// What an open hands back and read and commit take: which game, opened.
struct SavedGameMetadata {
  std::string filename;
  bool isOpen = false;
};

// The change of the descriptor a commit makes; empty fields change nothing.
struct SavedGameMetadataUpdate {
  std::string description;
};

class GameServicesClient {
 public:
  using AuthCallback = std::function<void(bool success)>;
  using OpenCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;
  using ReadCallback = std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)>;
  using CommitCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;

  virtual ~GameServicesClient() = default;

  // Saved games on or off, the client's own debug log on or off.
  virtual void Configure(bool enableSavedGames, bool debugLog) {
    savedGames_ = enableSavedGames;
    debugLog_ = debugLog;
  }
  virtual void Authenticate(AuthCallback done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                   ConflictResolutionStrategy strategy, OpenCallback done) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) = 0;
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                            std::vector<uint8_t> data, CommitCallback done) = 0;

  bool SavedGamesEnabled() const { return savedGames_; }
  bool DebugLog() const { return debugLog_; }

  // Saved-game names are plain: letters, digits, '_', '-', 1 to 100 of them,
  // so a name can never reach outside its folder.
  static bool IsValidName(std::string_view filename);

 private:
  bool savedGames_ = false;
  bool debugLog_ = false;
};

class GameServices : public EngineService {
 public:
  // The run's client (the cloud-folder client without a folder when none was set).
  static GameServicesClient& Client();
  static void Use(std::unique_ptr<GameServicesClient> client);

  // Made active by the cloud save as it is created.
  bool activated = false;

 private:
  std::unique_ptr<GameServicesClient> client_;
};

}  // namespace Platform
