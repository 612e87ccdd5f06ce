/*
 * Formats the recorded events as text, with parameters in key order because they sit in a
 * std::map.
 */
#include "Platform/Services/AnalyticsRecorder.h"

namespace Platform {

std::vector<std::string> AnalyticsRecorder::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(events_.size());
  for (const AnalyticsEvent& event : events_) {
    std::string line = EventName(event.kind);
    // A game start has no level; skipping it avoids a double space.
    if (!event.level.empty()) line += " " + event.level;
    for (const auto& [name, value] : event.params) line += " " + name + "=" + value;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace Platform
