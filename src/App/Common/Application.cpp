#include "App/Common/Application.h"

#include <iostream>
#include <string>
#include <vector>

#include "Platform/Backend/HeadlessBackend.h"
#include "Platform/Core/Log.h"

namespace App {

Application::Application(Options options) : options_(std::move(options)) {}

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
  // The windowed backend will be created here when !options_.headless.
  return std::make_unique<Platform::HeadlessBackend>(options_.size);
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

  if (!options.headless) Platform::Log::Warning("The windowed backend is not available yet: running headless");

  const bool scripted = options.script.has_value();
  const std::optional<int64_t> frames = options.frames;
  Application app(std::move(options));
  app.Start();
  if (scripted) return script.Run(app, std::cout);

  // Like closing the window, Ctrl-C or SIGTERM quits normally.
  Platform::HeadlessBackend::CatchStopSignals();
  app.Driver().RunUntilOver(frames);
  app.Quit();
  return Platform::ScriptRunner::kExitOk;
}

}  // namespace App
