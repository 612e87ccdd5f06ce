// The cost of one pixel-exact tap test in a hidden-object scene of 30
// overlapping listed items: the ray cast under the pointer and the alpha
// tests down to the item the tap counts for. The masks are decoded before
// the measured loop (once per picture, as in the game).
//   build/release/hidden_objects_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HiddenObjects/AlphaTest.h"
#include "HiddenObjects/HOAutomation.h"
#include "HiddenObjects/HOObject.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"

namespace {

namespace fs = std::filesystem;

// Rings: opaque near the edge, transparent in the middle and the corners,
// so most taps fall through several items before one accepts them.
void WriteRing(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">)"
                      << R"(<circle cx="100" cy="100" r="80" fill="none" stroke="#E07A5F" stroke-width="24"/></svg>)";
}

void BM_TapTestOver30OverlappingItems(benchmark::State& state) {
  Platform::LogCapture quiet;
  const fs::path content = fs::temp_directory_path() / ("hidden_objects_bench_" + std::to_string(::getpid()));
  WriteRing(content / "Resources/Sprites/ring.svg");
  {
    Platform::Engine engine;
    Platform::Resources::Get().SetContentRoot(content);
    engine.Scenes().CreateScene("Bench");
    Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
    canvas->UseRectTransform();
    canvas->AddComponent<Platform::Canvas>();
    for (int i = 0; i < 30; ++i) {
      Platform::GameObject* item = Platform::GameObject::Create("Item" + std::to_string(i), canvas->transform());
      item->UseRectTransform();
      auto* rect = static_cast<Platform::RectTransform*>(item->transform());
      rect->SetSizeDelta({200, 200});
      rect->SetAnchoredPosition({static_cast<float>((i % 6) * 12 - 30), static_cast<float>((i / 6) * 12 - 24)});
      item->AddComponent<Platform::Image>()->SetSprite("Sprites/ring");
      item->AddComponent<HiddenObjects::AlphaTestClick>();
      item->AddComponent<HiddenObjects::HOObject>()->SetInteractable(true);
    }
    engine.Run(1, 1.0f / 60);
    const Platform::Vector2 points[] = {{540, 960}, {620, 960}, {540, 1050}, {470, 900}, {700, 700}};
    size_t i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(HiddenObjects::HOAutomation::ReceiverAt(points[i % 5]));
      ++i;
    }
  }
  fs::remove_all(content);
}
BENCHMARK(BM_TapTestOver30OverlappingItems);

}  // namespace
