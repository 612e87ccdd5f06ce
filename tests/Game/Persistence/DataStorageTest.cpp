// The storage folders: inside the run's persistent data folder, and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>

#include "Persistence/DataStorage.h"
#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Support/TempDir.h"

namespace {

using Persistence::DataStorage;
namespace fs = std::filesystem;

// The profile folder is only named here and not created, so finding a directory there later shows
// that the storage made it.
TEST(DataStorageTest, TheFoldersLieInTheProfileWhichIsCreatedOnFirstUse) {
  TestSupport::TempDir dir{"storage"};
  const fs::path profile = dir.Path() / "profile";
  Platform::Engine engine;
  Platform::SystemInfo::SetPersistentDataFolder(profile);
  // The capture starts before the first Instance() call because the path line is logged during it.
  Platform::LogCapture log;
  DataStorage& storage = DataStorage::Instance();
  EXPECT_EQ(&storage, &DataStorage::Instance());
  EXPECT_TRUE(fs::is_directory(profile));
  EXPECT_TRUE(log.Contains("Storage path is " + profile.string(), Platform::LogLevel::Info)) << log.Dump();
  EXPECT_EQ(storage.GetPath(), profile);
  EXPECT_EQ(storage.GetSystemPath(), profile);
  EXPECT_EQ(storage.GetLogsPath(), profile / "Logs");
  EXPECT_EQ(storage.GetSavePath(), profile / "SaveDB");
  EXPECT_EQ(storage.GetFolder("Saves/Slot1"), profile / "Saves/Slot1");
}

TEST(DataStorageTest, ANameThatWouldLeaveTheProfileIsRefused) {
  TestSupport::TempDir dir{"storage"};
  const fs::path profile = dir.Path() / "profile";
  fs::create_directories(profile);
  fs::create_directories(dir.Path() / "elsewhere");
  // The name "link" looks like an ordinary child of the profile, but its target lies outside, so
  // judging the text of the name alone would accept it.
  fs::create_directory_symlink(dir.Path() / "elsewhere", profile / "link");
  Platform::LogCapture log;
  DataStorage storage(profile);
  // "a/../../b" steps into one folder and climbs two, ending beside the profile. "./x" would stay
  // inside and is refused all the same.
  for (const char* name : {"", "..", "../profile2", "a/../../b", "/etc", "./x", "link", "link/inner", "a\\..\\b"}) {
    log.Clear();
    EXPECT_EQ(storage.GetFolder(name), std::nullopt) << name;
    // The log is cleared for each name, so this asks for exactly one error per refusal.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1) << name;
  }
}

}  // namespace
