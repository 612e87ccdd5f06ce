#pragma once
// One run of the game, from start-up to a quit or a kill: the engine, its
// services wired from the options, the backend and the frame driver.
// Destroying a run is a kill (no save, no quit hooks); Quit() is a normal
// quit. Everything a run sets up lives in the engine's services, so a new run
// starts as a new process would.
#include <memory>

#include "App/Common/GameConfig.h"
#include "App/Common/Options.h"
#include "Platform/Backend/Backend.h"
#include "Platform/Backend/FrameDriver.h"
#include "Platform/Core/Engine.h"
#include "Platform/Time/Clock.h"

namespace App {

class GameRun {
 public:
  static constexpr const char* kPrefsFile = "prefs.sqlite3";
  // Player settings beside the preferences: { "cloudFolder": "DIR" }.
  static constexpr const char* kSettingsFile = "settings.json";

  // Starts the run and loads the first scene at once. `carriedClock` is the
  // wall clock of the run before a restart: the device's clock does not go
  // back when the game is killed, so --clock only sets the first run's.
  GameRun(const Options& options, std::unique_ptr<Platform::Backend> backend,
          const Platform::Clock* carriedClock = nullptr);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  Platform::Engine& engine() { return engine_; }
  Platform::FrameDriver& Driver() { return driver_; }
  const GameConfig& Config() const { return config_; }

  // A normal quit: the engine's quit (quit hooks, scenes unload), then the
  // preferences are saved. Safe to call again; also right after the game quit
  // by itself.
  void Quit();

 private:
  std::unique_ptr<Platform::Backend> backend_;
  Platform::Engine engine_;
  Platform::FrameDriver driver_;
  GameConfig config_;
  bool saved_ = false;
};

}  // namespace App
