/*
 * Names request statuses, checks saved-game names and holds the client of the current engine.
 * Client() makes a cloud-folder client when none is set.
 */
#include "Platform/Services/GameServices.h"

#include "Platform/Services/CloudFolderGameServices.h"

namespace Platform {

const char* SavedGameRequestStatusName(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success:
      return "Success";
    case SavedGameRequestStatus::AuthenticationError:
      return "AuthenticationError";
    case SavedGameRequestStatus::FolderMissing:
      return "FolderMissing";
    case SavedGameRequestStatus::PermissionDenied:
      return "PermissionDenied";
    case SavedGameRequestStatus::CorruptData:
      return "CorruptData";
    case SavedGameRequestStatus::BadInputError:
      return "BadInputError";
    case SavedGameRequestStatus::InternalError:
      return "InternalError";
  }
  // Reached only by a value outside the enumeration.
  return "InternalError";
}

// Neither '.' nor '/' passes, so "../save" fails at its first character; letters outside ASCII
// fail too.
bool GameServicesClient::IsValidName(std::string_view filename) {
  if (filename.empty() || filename.size() > 100) return false;
  for (char c : filename) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

GameServicesClient& GameServices::Client() {
  GameServices& self = Engine::Current().Service<GameServices>();
  if (!self.client_) self.client_ = std::make_unique<CloudFolderGameServices>();
  return *self.client_;
}

// Destroys the client before it, so references from Client() must not be kept across this call.
// After a null, Client() makes the default again.
void GameServices::Use(std::unique_ptr<GameServicesClient> client) {
  Engine::Current().Service<GameServices>().client_ = std::move(client);
}

}  // namespace Platform
