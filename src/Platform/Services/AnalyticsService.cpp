/*
 * Holds the engine's one analytics implementation: Get() falls back to an in-memory recorder, and
 * the setters go through Use(), which destroys the one before.
 */
#include "Platform/Services/AnalyticsService.h"

#include <cassert>

#include "Platform/Services/JsonLinesAnalytics.h"

namespace Platform {

Analytics& AnalyticsService::Get() {
  AnalyticsService& self = Engine::Current().Service<AnalyticsService>();
  if (!self.analytics_) self.analytics_ = std::make_unique<AnalyticsRecorder>();
  return *self.analytics_;
}

void AnalyticsService::Use(std::unique_ptr<Analytics> analytics) {
  assert(analytics && "AnalyticsService::Use needs an implementation");
  Engine::Current().Service<AnalyticsService>().analytics_ = std::move(analytics);
}

void AnalyticsService::SetProfileFolder(const std::filesystem::path& folder) {
  Use(std::make_unique<JsonLinesAnalytics>(folder / JsonLinesAnalytics::kFileName));
}

AnalyticsRecorder& AnalyticsService::UseRecorder() {
  auto recorder = std::make_unique<AnalyticsRecorder>();
  // Taken before the move; the recorder stays put on the heap, so the reference holds until the
  // next Use().
  AnalyticsRecorder& ref = *recorder;
  Use(std::move(recorder));
  return ref;
}

// Goes through Get(), so asking in a fresh run creates the recorder instead of returning nullptr.
AnalyticsRecorder* AnalyticsService::Recorder() { return dynamic_cast<AnalyticsRecorder*>(&Get()); }

}  // namespace Platform
