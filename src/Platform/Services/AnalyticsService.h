#pragma once
// The analytics of the current run. The app calls SetProfileFolder() at
// start-up, which writes events to <profile>/analytics.jsonl; a run that
// never did (tests, tools) records them in memory (AnalyticsRecorder).
#include <filesystem>
#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Services/AnalyticsRecorder.h"

namespace Platform {

class AnalyticsService : public EngineService {
 public:
  static Analytics& Get();
  static void Use(std::unique_ptr<Analytics> analytics);
  // Events go to <folder>/analytics.jsonl from now on in this run.
  static void SetProfileFolder(const std::filesystem::path& folder);
  // Installs a fresh recorder and returns it.
  static AnalyticsRecorder& UseRecorder();
  // The run's analytics when it is a recorder, else nullptr.
  static AnalyticsRecorder* Recorder();

 private:
  std::unique_ptr<Analytics> analytics_;
};

}  // namespace Platform
