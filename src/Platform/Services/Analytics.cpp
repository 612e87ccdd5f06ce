/*
 * Turns the four public report calls into one AnalyticsEvent each: Report() fills in kind, level,
 * parameters and time, then hands it to the virtual Send(), where the implementation takes over.
 */
#include "Platform/Services/Analytics.h"

#include "Platform/Core/Engine.h"

namespace Platform {

void Analytics::GameStart(const AnalyticsParams& params) { Report(AnalyticsEventKind::GameStart, "", params); }

void Analytics::LevelStart(std::string_view level, const AnalyticsParams& params) {
  Report(AnalyticsEventKind::LevelStart, level, params);
}

void Analytics::LevelComplete(std::string_view level, const AnalyticsParams& params) {
  Report(AnalyticsEventKind::LevelComplete, level, params);
}

void Analytics::LevelSkip(std::string_view level, const AnalyticsParams& params) {
  Report(AnalyticsEventKind::LevelSkip, level, params);
}

const char* Analytics::EventName(AnalyticsEventKind kind) {
  switch (kind) {
    case AnalyticsEventKind::GameStart:
      return "game_start";
    case AnalyticsEventKind::LevelStart:
      return "level_start";
    case AnalyticsEventKind::LevelComplete:
      return "level_complete";
    case AnalyticsEventKind::LevelSkip:
      return "level_skip";
  }
  // Only a value outside the enumerators gets here; the missing default lets a compiler warn when
  // a new kind has no name.
  return "unknown";
}

void Analytics::Report(AnalyticsEventKind kind, std::string_view level, const AnalyticsParams& params) {
  AnalyticsEvent event;
  event.kind = kind;
  // Copied because the view may point at text that ends with the caller's expression.
  event.level = std::string(level);
  event.params = params;
  // The run's clock, so that runs with a fixed clock write the same times.
  if (Engine* engine = Engine::TryCurrent())
    event.time = engine->WallClock().Now();
  else
    event.time = Clock().Now();
  Send(event);
}

}  // namespace Platform
