// The cost of a story save point: SaveManager::SaveGame() writes the save
// path, serialises the whole record and commits it durably (SQLite WAL,
// synchronous=FULL, with the replaced record as the backup in the same
// commit) into a real store in a temporary profile folder. The store's own
// thread then moves the commit into the main file; BM_SaveGameUntilInFile
// also waits for that, which is the whole cost of a save on the device.
// BM_SaveGameWithoutCheckpoints is the store as it ran before each save was
// checkpointed (SQLite's own checkpoint once the log passes 1000 pages, in
// the commit that passes it): the baseline of that change.
//   build/release/save_bench --benchmark_filter=SaveGame
// The folder is under TMPDIR: TMPDIR=/dev/shm measures the work without the
// device's sync latency.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"

namespace {

using Persistence::SaveData;
using Persistence::SaveManager;

class TempProfile {
 public:
  TempProfile() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("storygame-save-bench-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempProfile() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void Fill(SaveData& r, int flags, int chats) {
  r.currentScene = "Life";
  r.currentBackground = "school_yard";
  r.currentChat = "PARRY";
  r.diaryRecords = {"DIARY_1", "DIARY_2", "DIARY_3"};
  r.currentPlaylist = std::vector<std::string>{"theme_calm", "theme_rain"};
  r.language = "ru";
  for (int i = 0; i < flags; ++i)
    r.triggerDataList.emplace_back("CHAPTER_" + std::to_string(i / 10) + "_Scene_Choice_" + std::to_string(i), "TRUE");
  for (int i = 0; i < chats; ++i) {
    Persistence::ChatData& entry = r.chatDataList.emplace_back();
    entry.chatID = i % 2 ? "PARRY" : "OLIVIA";
    entry.characterID = i % 3 ? entry.chatID : "CHLOE";
    for (int k = 0; k < 3; ++k)
      entry.messageKeyList.push_back("CHAT_" + entry.chatID + "_" + std::to_string(i * 3 + k));
  }
}

enum class Wait { Commit, UntilInFile, NoCheckpoints };

void SaveGameLoop(benchmark::State& state, Wait wait) {
  Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);
  TempProfile profile;
  Platform::Engine engine;
  auto store = std::make_unique<Platform::SqlitePreferencesStore>(profile.Path() / "prefs.sqlite3");
  if (!store->IsOpen()) {
    state.SkipWithError("cannot open the store");
    return;
  }
  Platform::SqlitePreferencesStore* sqlite = store.get();
  if (wait == Wait::NoCheckpoints) sqlite->SetCheckpointMode(Platform::SqlitePreferencesStore::CheckpointMode::None);
  Platform::Preferences::Use(std::move(store));
  Fill(SaveManager::SaveData(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Stands in for the chapter manager: the path changes at every save point,
  // so every commit writes a new record and a new backup.
  int step = 0;
  auto previous = SaveManager::SetSavePathWriter([&] {
    auto& path = SaveManager::SaveData().actionDataList;
    path = {2, 14, step++ % 50, 1};
  });
  for (auto _ : state) {
    if (!SaveManager::SaveGame()) state.SkipWithError("the commit failed");
    if (wait == Wait::UntilInFile) {
      if (!sqlite->WaitForCheckpoint(std::chrono::seconds(10))) state.SkipWithError("the checkpoint failed");
    } else if (wait == Wait::Commit) {
      // The checkpoint of this save runs outside the measured time, as it
      // runs beside the frames in the game.
      state.PauseTiming();
      sqlite->WaitForCheckpoint(std::chrono::seconds(10));
      state.ResumeTiming();
    }
  }
  SaveManager::SetSavePathWriter(std::move(previous));
  state.counters["record_bytes"] = static_cast<double>(SaveManager::SaveData().ToJsonText().size());
  // How long the log has grown by the end of the run.
  std::error_code ec;
  const auto wal = std::filesystem::file_size(profile.Path() / "prefs.sqlite3-wal", ec);
  state.counters["wal_bytes"] = ec ? 0.0 : static_cast<double>(wal);
}

void BM_SaveGame(benchmark::State& state) { SaveGameLoop(state, Wait::Commit); }
void BM_SaveGameUntilInFile(benchmark::State& state) { SaveGameLoop(state, Wait::UntilInFile); }
void BM_SaveGameWithoutCheckpoints(benchmark::State& state) { SaveGameLoop(state, Wait::NoCheckpoints); }
// Typical: a story well under way. Large: 200 flags, 500 chat entries of 3 keys.
// Long: mid-story in a story of 100,000 lines: 2,000 flags, 40 chat entries (about 180 KB).
BENCHMARK(BM_SaveGame)
    ->Args({20, 40})
    ->Args({200, 500})
    ->Args({2000, 40})
    ->ArgNames({"flags", "chats"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SaveGameUntilInFile)
    ->Args({20, 40})
    ->Args({200, 500})
    ->Args({2000, 40})
    ->ArgNames({"flags", "chats"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SaveGameWithoutCheckpoints)
    ->Args({20, 40})
    ->Args({200, 500})
    ->Args({2000, 40})
    ->ArgNames({"flags", "chats"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same without the commit: what serialising the record costs alone.
void BM_RecordToJsonText(benchmark::State& state) {
  SaveData record;
  Fill(record, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(record.ToJsonText());
}
BENCHMARK(BM_RecordToJsonText)
    ->Args({20, 40})
    ->Args({200, 500})
    ->Args({2000, 40})
    ->ArgNames({"flags", "chats"})
    ->Unit(benchmark::kMicrosecond);

void BM_RecordRead(benchmark::State& state) {
  SaveData source;
  Fill(source, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string text = source.ToJsonText();
  for (auto _ : state) {
    SaveData record;
    benchmark::DoNotOptimize(record.ReadJsonText(text).read);
  }
}
BENCHMARK(BM_RecordRead)->Args({20, 40})->Args({200, 500})->ArgNames({"flags", "chats"})->Unit(benchmark::kMicrosecond);

}  // namespace
