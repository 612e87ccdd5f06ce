// Frame cost and heap allocations per frame of running changers and of the
// opacity tree. Every allocation in this binary is counted (the global
// operator new is replaced below), and each benchmark reports the mean
// number made per frame as `allocs/frame`, after two warm-up frames in
// which components are started and branch nodes are added.
//   build/release/motion_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "ObjectsExtensionMethods/BranchExtensionMethods.h"
#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/UI/Image.h"

namespace {
std::atomic<unsigned long long> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace Platform;
using ObjectsExtensionMethods::TransformExtensionsClass;

namespace {

constexpr float kFrame = 1.0f / 60;
// Long enough never to finish during a run, short enough that every
// frame's value is a new float (so the opacity walks really happen).
constexpr float kLong = 10000;

// Runs the measured frames and reports time and allocations per frame.
// `allocs/setup` (building the scene and the warm-up frames) shows that
// the counter counts.
void MeasureFrames(benchmark::State& state, Engine& engine, unsigned long long start) {
  engine.Step(kFrame);  // warm-up: Start, first walks, nodes added
  engine.Step(kFrame);
  const unsigned long long before = allocations.load();
  for (auto _ : state) engine.Step(kFrame);
  const unsigned long long made = allocations.load() - before;
  state.counters["allocs/setup"] = static_cast<double>(before - start);
  state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

// An engine with no changers: what a frame of the engine costs on its own.
void BM_EmptyFrame(benchmark::State& state) {
  const unsigned long long start = allocations.load();
  Engine engine;
  engine.Scenes().CreateScene("Bench");
  MeasureFrames(state, engine, start);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// N running changers, one on each object, of every kind in turn: moves
// (straight and curved, local and world), scales, rotations, opacity
// fades of a sprite and volume fades.
void BM_RunningChangers(benchmark::State& state) {
  AudioDevice::SetAllowed(false);
  const unsigned long long start = allocations.load();
  Engine engine;
  engine.Scenes().CreateScene("Bench");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("Changer" + std::to_string(i));
    switch (i % 7) {
      case 0:
        TransformExtensionsClass::MoveTo(go->transform(), 100, 50, kLong);
        break;
      case 1:
        TransformExtensionsClass::MoveTo(go->transform(), 100, 50, kLong, true);
        break;
      case 2:
        TransformExtensionsClass::BezierMoveTo(go->transform(), 100, 50, kLong, {0, 30}, {10, 0});
        break;
      case 3:
        TransformExtensionsClass::ScaleTo(go->transform(), {2, 3}, kLong);
        break;
      case 4:
        TransformExtensionsClass::RotateTo(go->transform(), 270, kLong);
        break;
      case 5:
        go->AddComponent<SpriteRenderer>();
        TransformExtensionsClass::ChangeOpacityTo(go, 0, kLong);
        break;
      case 6:
        TransformExtensionsClass::ChangeVolumeTo(go->AddComponent<AudioSource>(), 0, kLong);
        break;
    }
  }
  MeasureFrames(state, engine, start);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RunningChangers)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A branch of N nodes (a root, ten groups, each a chain-and-fan of sprites
// and UI images) faded from its root by one opacity changer: every frame
// is a real change that walks and rewrites the whole branch.
void BM_OpacityTreeFade(benchmark::State& state) {
  const unsigned long long start = allocations.load();
  Engine engine;
  engine.Scenes().CreateScene("Bench");
  const int n = static_cast<int>(state.range(0));
  GameObject* root = GameObject::Create("Root");
  int made = 1;
  for (int g = 0; made < n; ++g) {
    GameObject* group = GameObject::Create("Group" + std::to_string(g), root->transform());
    ++made;
    GameObject* parent = group;
    for (int i = 0; i < n / 10 - 1 && made < n; ++i, ++made) {
      GameObject* go = GameObject::Create("Node" + std::to_string(i), parent->transform());
      if (i % 2) {
        go->UseRectTransform();
        go->AddComponent<Image>();
      } else {
        go->AddComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.8f});
      }
      if (i % 10 == 9) parent = go;  // deepen every tenth node
    }
  }
  TransformExtensionsClass::ChangeOpacityTo(root, 0, kLong);
  MeasureFrames(state, engine, start);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OpacityTreeFade)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Both at once, as a busy scene would have them.
void BM_ChangersAndTree(benchmark::State& state) {
  AudioDevice::SetAllowed(false);
  const unsigned long long start = allocations.load();
  Engine engine;
  engine.Scenes().CreateScene("Bench");
  GameObject* root = GameObject::Create("Root");
  for (int i = 0; i < 999; ++i) {
    GameObject* go = GameObject::Create("Node" + std::to_string(i), root->transform());
    go->AddComponent<SpriteRenderer>();
    TransformExtensionsClass::BezierMoveTo(go->transform(), 10, 10, kLong, {0, 5}, {5, 0});
  }
  TransformExtensionsClass::ChangeOpacityTo(root, 0, kLong);
  MeasureFrames(state, engine, start);
}
BENCHMARK(BM_ChangersAndTree)->Unit(benchmark::kMicrosecond);

}  // namespace
