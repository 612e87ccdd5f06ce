// Frame drawing with the software renderer at the reference size 1080x1920:
// a steady frame of a UI scene of typical size (the rendering fixture: a
// camera with world sprites, a panel, five labels with Cyrillic and rich
// text, a button, SVG and PNG images, a radial fill, a clipped scroll view,
// a second canvas), the same under a full-screen SVG background (the
// fixture's Sprites/backdrop, 1080x1920), and the first frame after start-up
// (engine, scene load, fonts and pictures cold).
//   build/release/render_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "Platform/Backend/OffscreenRenderer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Scene.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"

using namespace Platform;

namespace {

const std::filesystem::path kContent =
    std::filesystem::path(STORYGAME_SOURCE_DIR) / "tests" / "EndToEnd" / "Fixtures" / "Render";

GameObject* Find(const std::string& root, const std::string& path) {
  for (GameObject* g : SceneManager::Get().GetActiveScene()->GetRootGameObjects())
    if (g->name() == root) return path.empty() ? g : g->Find(path);
  return nullptr;
}

void LoadFixture(Engine& engine) {
  Screen::Reset();
  Resources::Get().SetContentRoot(kContent);
  engine.Scenes().SetSceneBuilder(DataLoader::SceneBuilder());
  engine.Scenes().LoadSceneNow("Render");
  Find("Canvas", "Panel/Ring")->GetComponent<Image>()->SetType(ImageType::Filled);
  engine.Step(1.0f / 60);
}

std::unique_ptr<OffscreenRenderer> Offscreen() {
  std::string error;
  auto offscreen = OffscreenRenderer::Create(1080, 1920, error);
  if (!offscreen) Log::Error("render_bench: {0}", error);
  return offscreen;
}

void SteadyFrames(benchmark::State& state, bool background) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Engine engine;
  LoadFixture(engine);
  if (background) {
    auto* go = GameObject::Create("Background");
    go->UseRectTransform();
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(Find("Canvas", "")->transform(), false);
    rt->SetAsFirstSibling();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    go->AddComponent<Image>()->SetSprite("Sprites/backdrop");
  }
  auto offscreen = Offscreen();
  if (!offscreen) return;
  offscreen->Draw();  // caches warm, as in a running game
  for (auto _ : state) {
    engine.Step(1.0f / 60);
    offscreen->Draw();
  }
  state.counters["graphics"] = offscreen->frame().stats().graphics;
  state.counters["sprites"] = offscreen->frame().stats().sprites;
  state.counters["textRuns"] = offscreen->frame().stats().textRuns;
}

void BM_RenderFrame(benchmark::State& state) { SteadyFrames(state, false); }
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_RenderFrameFullScreenBackground(benchmark::State& state) { SteadyFrames(state, true); }
BENCHMARK(BM_RenderFrameFullScreenBackground)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: a new engine loads the scene, runs
// its first frame, and a new renderer draws it with every font face, SVG
// raster and text texture made on the way.
void BM_FirstFrameAfterStartup(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  for (auto _ : state) {
    Engine engine;
    LoadFixture(engine);
    auto offscreen = Offscreen();
    if (!offscreen) return;
    offscreen->Draw();
    benchmark::DoNotOptimize(offscreen->surface()->pixels);
  }
}
BENCHMARK(BM_FirstFrameAfterStartup)->Unit(benchmark::kMillisecond);

}  // namespace
