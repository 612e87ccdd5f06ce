// String tables: loading a 100,000-line table and listing a range of its keys.
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build/release strings_bench
//   build/release/strings_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "Text/GameStrings.h"
#include "Text/SimpleKeyValueDataFile.h"

namespace {

constexpr int kLines = 100000;

// A table shaped like a character's story: a marker every 1,000 lines, a
// comment every 50, blank lines, line keys and named keys, Russian values of
// 40-90 characters, some with escapes.
std::string MakeTable(int lines) {
  std::string text;
  text.reserve(static_cast<size_t>(lines) * 110);
  for (int i = 0; i < lines; ++i) {
    if (i % 1000 == 0) {
      text += "#CHAPTER_" + std::to_string(i / 1000) + "\n";
    } else if (i % 50 == 0) {
      text += "; scene " + std::to_string(i) + "\n";
    } else if (i % 97 == 0) {
      text += "\n";
    } else if (i % 3 == 0) {
      text += "CHLOE_LINE_" + std::to_string(i) + " = Хлоя смотрит в окно и думает о том, что будет завтра.\n";
    } else if (i % 7 == 0) {
      text += std::to_string(i) + " =   \\\"Ты опоздала,\\\" — сказал он.\\nОна пожала плечами.\r\n";
    } else {
      text += std::to_string(i) + " = Реплика номер " + std::to_string(i) + ": короткая, как в жизни.\n";
    }
  }
  return text;
}

// One engine whose content folder holds the generated table.
struct Content {
  std::filesystem::path root;
  std::unique_ptr<Platform::Engine> engine;
  std::string text;

  Content() {
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "strings-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    std::filesystem::create_directories(root / "Resources" / "Text");
    text = MakeTable(kLines);
    std::ofstream(root / "Resources" / "Text" / "Strings_CHLOE_ru.txt", std::ios::binary) << text;
    engine = std::make_unique<Platform::Engine>();
    Platform::Resources::Get().SetContentRoot(root);
  }
  ~Content() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

Content& Shared() {
  static Content content;
  return content;
}

// From the file: read (the resource cache emptied first) and parsed.
void BM_LoadTableFromResource(benchmark::State& state) {
  Content& c = Shared();
  Text::SimpleKeyValueDataFile table;
  for (auto _ : state) {
    Platform::Resources::Get().ClearCache();
    table.LoadFromResource("Text/Strings_CHLOE_ru");
    benchmark::DoNotOptimize(table.Count());
  }
  state.counters["keys"] = table.Count();
  state.counters["jit"] = table.UsesJit() ? 1 : 0;
  state.SetItemsProcessed(state.iterations() * kLines);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(c.text.size()));
}
BENCHMARK(BM_LoadTableFromResource)->Unit(benchmark::kMillisecond);

// Parsing alone, the text already in memory.
void BM_ParseTable(benchmark::State& state) {
  Content& c = Shared();
  Text::SimpleKeyValueDataFile table;
  for (auto _ : state) {
    table.Clear();
    table.LoadFromText(c.text, "bench");
    benchmark::DoNotOptimize(table.Count());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseTable)->Unit(benchmark::kMillisecond);

// The generator's call: the whole table (first marker to the end), and one
// chapter in the middle. The resource is cached, as it is after loading.
void BM_GetSegmentKeys(benchmark::State& state) {
  Shared();
  Text::SimpleKeyValueDataFile table;
  table.LoadFromResource("Text/Strings_CHLOE_ru");
  bool whole = state.range(0) == 0;
  std::string start = whole ? "#CHAPTER_0" : "#CHAPTER_50";
  std::string end = whole ? "" : "#CHAPTER_51";
  size_t count = 0;
  for (auto _ : state) {
    auto keys = table.GetSegmentKeys("Text/Strings_CHLOE_ru", start, end);
    count = keys.size();
    benchmark::DoNotOptimize(keys.data());
  }
  state.counters["items"] = static_cast<double>(count);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_GetSegmentKeys)->Arg(0)->Arg(1)->ArgNames({"chapter"})->Unit(benchmark::kMillisecond);

// One probe of the loaded table, and what a label costs through GameStrings
// (the service, up to two probes, the copy of the text): a key of the base
// table, so both tables are probed.
std::vector<std::string> LookupKeys() {
  std::vector<std::string> keys;
  for (int i = 1; i < 90000; i += 7) keys.push_back(std::to_string(i));
  return keys;
}

void BM_Lookup(benchmark::State& state) {
  Shared();
  Text::SimpleKeyValueDataFile table;
  table.LoadFromResource("Text/Strings_CHLOE_ru");
  std::vector<std::string> keys = LookupKeys();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Find(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_Lookup);

void BM_GameStringsGetString(benchmark::State& state) {
  Content& c = Shared();
  std::ofstream(c.root / "Resources" / "Text" / "Strings_ru.txt", std::ios::binary) << c.text;
  std::ofstream(c.root / "Resources" / "Text" / "Strings_PARRY_ru.txt", std::ios::binary) << "X = x\n";
  Persistence::SaveManager::SaveData().language = "ru";
  Persistence::SaveManager::SaveData().currentCharacterID = 1;
  Text::GameStrings::LoadBaseStrings();
  Text::GameStrings::LoadCharacterStrings();
  std::vector<std::string> keys = LookupKeys();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Text::GameStrings::GetString(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_GameStringsGetString);

}  // namespace
