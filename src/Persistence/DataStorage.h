#pragma once
// The application's storage folders, all inside the persistent data folder
// (the player's profile). Created on first use in a run; the folder is
// created when missing.
#include <filesystem>
#include <optional>
#include <string_view>

#include "Platform/Core/Singleton.h"

namespace Persistence {

class DataStorage : public Platform::Singleton<DataStorage> {
 public:
  std::filesystem::path GetPath() const { return root_; }
  std::filesystem::path GetSystemPath() const { return root_; }
  std::filesystem::path GetLogsPath() const { return root_ / "Logs"; }
  std::filesystem::path GetSavePath() const { return root_ / "SaveDB"; }

  // The folder `name` (one or more relative parts, "Saves/Slot1") inside the
  // persistent data folder. A name that would lead out of it (absolute, with
  // "..", or through a link that points elsewhere) is refused with an error:
  // nullopt.
  std::optional<std::filesystem::path> GetFolder(std::string_view name) const;

  // The run's persistent data folder (Platform::SystemInfo).
  DataStorage();
  explicit DataStorage(std::filesystem::path root);

 private:
  std::filesystem::path root_;
};

}  // namespace Persistence
