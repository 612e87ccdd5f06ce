#pragma once
// The storygame process: reads the options, starts a run and drives it,
// from a script or until the game quits. It is the script's host: a
// `restart` replaces the run with a fresh one started the same way.
#include <memory>

#include "App/Common/GameRun.h"
#include "App/Common/Options.h"
#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Backend/Backend.h"

namespace App {

class Application final : public Platform::ScriptHost {
 public:
  explicit Application(Options options);
  ~Application() override;

  // main() of storygame; returns the exit status.
  static int Main(int argc, char** argv);

  // Starts the first run.
  void Start();
  GameRun& Run() { return *run_; }

  Platform::FrameDriver& Driver() override { return run_->Driver(); }
  void Restart() override;
  void Quit() override { run_->Quit(); }

 private:
  // The backend of a run: the SDL window unless the options ask for
  // --headless or no window opens.
  std::unique_ptr<Platform::Backend> CreateBackend() const;
  // --save-report: a line on stdout before and after each store of a record.
  static void ReportSaves();

  Options options_;
  bool audioDriverChosen_ = false;  // SDL_AUDIODRIVER was set when the process started
  std::unique_ptr<GameRun> run_;
};

}  // namespace App
