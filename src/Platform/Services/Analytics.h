#pragma once
// The analytics service the game reports to: game start, and start, complete
// and skip of a level (a chapter, or a mini-game "<chapter>_MG"), each with a
// level name and text parameters ("Character" = "CHLOE"). Reporting never
// fails the caller; an implementation that cannot deliver logs and drops.
#include <map>
#include <string>
#include <string_view>

#include "Platform/Time/Clock.h"

namespace Platform {

using AnalyticsParams = std::map<std::string, std::string>;

enum class AnalyticsEventKind { GameStart, LevelStart, LevelComplete, LevelSkip };

struct AnalyticsEvent {
  AnalyticsEventKind kind = AnalyticsEventKind::GameStart;
  std::string level;  // "" for the game start
  AnalyticsParams params;
  LocalTime time{};  // the run's wall clock when it was reported
};

class Analytics {
 public:
  virtual ~Analytics() = default;

  void GameStart(const AnalyticsParams& params = {});
  void LevelStart(std::string_view level, const AnalyticsParams& params = {});
  void LevelComplete(std::string_view level, const AnalyticsParams& params = {});
  void LevelSkip(std::string_view level, const AnalyticsParams& params = {});

  // "game_start", "level_start", "level_complete", "level_skip".
  static const char* EventName(AnalyticsEventKind kind);

 protected:
  virtual void Send(const AnalyticsEvent& event) = 0;

 private:
  void Report(AnalyticsEventKind kind, std::string_view level, const AnalyticsParams& params);
};

}  // namespace Platform
