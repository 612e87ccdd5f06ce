// Frame drawing with the software renderer at the reference size 1080x1920:
// a steady frame of a UI scene of typical size (the rendering fixture: a
// camera with world sprites, a panel, five labels with Cyrillic and rich
// text, a button, SVG and PNG images, a radial fill, a clipped scroll view,
// a second canvas), the same under a full-screen SVG background (the
// fixture's Sprites/backdrop, 1080x1920), and the first frame after start-up
// (engine, scene load, fonts and pictures cold). BM_StoryFrame: a frame of
// play in the story scene of a synthetic story of 1k or 100k lines (made by
// `bench/story-bench generate 1k|L` beside this binary), at the window's
// default size.
//   build/release/render_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "App/Common/Application.h"
#include "GameLogic/ActionComingSoon.h"
#include "Platform/Automation/Autoplay.h"
#include "Platform/Backend/OffscreenRenderer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Scene.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Time/Time.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"
#include "Text/GameStrings.h"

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

std::unique_ptr<OffscreenRenderer> Offscreen(int width = 1080, int height = 1920) {
  std::string error;
  auto offscreen = OffscreenRenderer::Create(width, height, error);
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

// A frame of play in the story scene with a whole synthetic story loaded:
// the game's frame, a player's look at the screen and tap (the autoplay at
// time scale 1, option 0 at every choice) and the draw at 540x960, the
// window's default size. The run skips into the story first (1,500 frames
// at skip speed), so the frames measured show lines of the early chapters,
// the same screens at every story size. A story of 100k lines must cost
// what one of 1k costs.
void StoryFrames(benchmark::State& state, const char* size) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::error_code ec;
  const std::filesystem::path content =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "bench-stories" / size / "content";
  if (!std::filesystem::is_regular_file(content / "game.json", ec)) {
    state.SkipWithError(("no story at " + content.string() + "; run bench/story-bench generate " + size).c_str());
    return;
  }
  std::random_device random;
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() /
      ("storygame-render-bench-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
  Log::SetMinimumLevel(LogLevel::Error);
  {
    App::Options options;
    const std::vector<std::string> arguments = {"--headless", "--seed",           "1",
                                                "--clock",    "2026-12-22T10:00", "--system-language",
                                                "Russian",    "--content",        content.string(),
                                                "--profile",  profile.string()};
    std::string error;
    if (!options.Parse(arguments, error) || !options.Resolve(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    App::Application app(std::move(options));
    app.Start();
    AutoplayPolicy::Settings settings;
    settings.playText = [] { return Text::GameStrings::GetString("MAIN_MENU_PLAY"); };
    settings.comingSoonText = [] { return Text::GameStrings::GetString(GameLogic::ActionComingSoon::textKey); };
    Autoplay player(std::move(settings));
    std::ostringstream transcript;
    player.Run(app.Driver(), transcript, true, 1500);
    Time::SetTimeScale(1);
    auto offscreen = Offscreen(540, 960);
    if (!offscreen) return;
    offscreen->Draw();
    std::chrono::duration<double> drawing{0};
    int64_t lines = 0;
    for (auto _ : state) {
      transcript.str({});
      player.Run(app.Driver(), transcript, false, 1);
      const auto start = std::chrono::steady_clock::now();
      offscreen->Draw();
      drawing += std::chrono::steady_clock::now() - start;
      for (char c : transcript.str()) lines += c == '\n';
    }
    // One of the lines is the run's "end: frame limit" each frame.
    lines -= static_cast<int64_t>(state.iterations());
    state.counters["draw_ms"] = drawing.count() * 1e3 / static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["frame"] = static_cast<double>(Time::frameCount());
  }
  std::filesystem::remove_all(profile, ec);
}
void BM_StoryFrame1k(benchmark::State& state) { StoryFrames(state, "1k"); }
BENCHMARK(BM_StoryFrame1k)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();
void BM_StoryFrameL(benchmark::State& state) { StoryFrames(state, "L"); }
BENCHMARK(BM_StoryFrameL)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();

}  // namespace
