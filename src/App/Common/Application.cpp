#include "App/Common/Application.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameLogic/Action.h"
#include "GameLogic/ActionComingSoon.h"
#include "Persistence/SaveManager.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Automation/Autoplay.h"
#include "Platform/Backend/HeadlessBackend.h"
#include "Platform/Backend/SdlBackend.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Text/GameStrings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <malloc.h>

#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIQueries.h"

// What the page's checks read from the running game: the automation
// snapshot (docs/automation.md) as JSON text, valid until the next call, and
// the bytes of heap in use.
extern "C" EMSCRIPTEN_KEEPALIVE const char* storygame_snapshot() {
  static std::string text;
  text = Platform::Snapshot::Take().dump();
  return text.c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE size_t storygame_heap_used() { return mallinfo().uordblks; }
// Where an object (an exact path, "/UI/...") or the front-most visible label
// containing a text has its centre, as "x y" fractions of the picture from
// its top-left, so that a check can tap it as a finger would; empty when
// there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* storygame_locate(const char* what) {
  static std::string where;
  where.clear();
  std::string_view wanted = what;
  Platform::GameObject* object = nullptr;
  if (wanted.substr(0, 1) == "/") {
    object = Platform::SceneManager::Get().FindObject(std::string(wanted));
    if (object && !object->activeInHierarchy()) object = nullptr;
  } else if (Platform::Text* label = Platform::UIQueries::FindFrontmostTextContaining(wanted)) {
    object = label->gameObject();
  }
  if (!object) return where.c_str();
  auto centre = Platform::UIQueries::CenterOf(*object);
  if (!centre) return where.c_str();
  Platform::Vector2 pixel = Platform::Canvas::ReferenceToScreen(*centre);
  where = std::to_string(pixel.x / static_cast<float>(Platform::Screen::width())) + " " +
          std::to_string(pixel.y / static_cast<float>(Platform::Screen::height()));
  return where.c_str();
}
#endif

namespace App {

Application::Application(Options options)
    : options_(std::move(options)), audioDriverChosen_(std::getenv("SDL_AUDIODRIVER") != nullptr) {}

Application::~Application() = default;

void Application::Start() { run_ = std::make_unique<GameRun>(options_, CreateBackend()); }

void Application::Restart() {
  Platform::Clock clock = run_->engine().WallClock();
  // The old run must be gone before the new one starts: one engine at a time.
  run_.reset();
  Platform::Log::Info("Restarting");
  run_ = std::make_unique<GameRun>(options_, CreateBackend(), &clock);
}

std::unique_ptr<Platform::Backend> Application::CreateBackend() const {
  if (!options_.headless) {
    Platform::SdlBackend::Settings settings;
    settings.size = options_.size;
    settings.screenshotFolder = options_.profile / "Screenshots";
    std::string error;
    if (auto window = Platform::SdlBackend::Create(settings, error)) {
      Platform::AudioDevice::SetAllowed(true);
      return window;
    }
    Platform::Log::Warning("The game window does not open ({0}): running headless", error);
  }
  // A headless run has no sound device, unless the environment names an
  // audio driver (tests use the dummy one, so that clips decode as in a
  // windowed run).
  Platform::AudioDevice::SetAllowed(audioDriverChosen_);
  return std::make_unique<Platform::HeadlessBackend>(options_.size);
}

namespace {
// FNV-1a, 64 bits: enough to tell the records of one run apart.
std::string TextHash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}
}  // namespace

void Application::ReportSaves() {
  // Flushed line by line: a test that kills the game reads every line
  // written before the kill.
  Persistence::SaveManager::SetSaveObserver(
      [](Persistence::SaveManager::SavePhase phase, const std::string& key, const std::string& text) {
        const char* word = phase == Persistence::SaveManager::SavePhase::Begin       ? "begin"
                           : phase == Persistence::SaveManager::SavePhase::Committed ? "committed"
                                                                                     : "failed";
        std::cout << "save: " << word << " " << key << " " << TextHash(text) << " " << text.size() << std::endl;
      });
}

int Application::Main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  Options options;
  std::string error;
  if (!options.Parse(arguments, error)) {
    std::cerr << "storygame: " << error << "\nRun storygame --help for the options.\n";
    return Platform::ScriptRunner::kExitUsage;
  }
  if (options.help) {
    std::cout << Options::Usage();
    return Platform::ScriptRunner::kExitOk;
  }
  if (!options.Resolve(error)) {
    std::cerr << "storygame: " << error << "\n";
    return Platform::ScriptRunner::kExitUsage;
  }

  Platform::ScriptRunner script;
  if (options.script && !script.LoadFile(*options.script)) return Platform::ScriptRunner::kExitUsage;

  if (options.saveReport) ReportSaves();

  const bool scripted = options.script.has_value();
  const bool autoplay = options.autoplay;
  const bool skip = options.skip;
  const std::optional<uint64_t> randomPicks =
      options.randomPicks ? std::optional<uint64_t>(options.seed.value_or(0)) : std::nullopt;
  const bool traceSteps = options.traceSteps;
  const std::optional<int64_t> frames = options.frames;
  auto app = std::make_unique<Application>(std::move(options));
  app->Start();
  if (scripted) return script.Run(*app, std::cout);
  if (autoplay) {
    // The captions are read when the policy needs them: by then the save
    // record has chosen the language the tables load in.
    Platform::AutoplayPolicy::Settings settings;
    settings.playText = [] { return Text::GameStrings::GetString("MAIN_MENU_PLAY"); };
    settings.comingSoonText = [] { return Text::GameStrings::GetString(GameLogic::ActionComingSoon::textKey); };
    settings.randomPicks = randomPicks;
    auto started = std::make_shared<std::vector<std::string>>();
    if (traceSteps) {
      GameLogic::Action::ObserveRuns(
          [started](const GameLogic::Action& step) { started->push_back("step: " + step.gameObject()->Path()); });
      settings.frameLines = [started](std::vector<std::string>& lines) {
        lines.insert(lines.end(), started->begin(), started->end());
        started->clear();
      };
    }
    Platform::Autoplay player(std::move(settings));
    const int status = player.Run(app->Driver(), std::cout, skip, frames);
    GameLogic::Action::ObserveRuns(nullptr);
    app->Quit();
    return status;
  }

  // Like closing the window, Ctrl-C or SIGTERM quits normally (a window
  // gets them from SDL as a close).
  if (std::string_view(app->Driver().backend().Name()) == "headless") Platform::HeadlessBackend::CatchStopSignals();
  // On the web the browser calls each frame after main has returned, so the
  // run outlives this function and ends in the last frame's callback.
  Application* running = app.release();
  running->Driver().RunFromAnimationFrames(frames, [running] {
    running->Quit();
    delete running;
  });
  return Platform::ScriptRunner::kExitOk;
}

}  // namespace App
