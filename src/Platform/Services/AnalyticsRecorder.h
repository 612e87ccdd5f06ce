#pragma once
// Analytics for tests: keeps every event in memory, in the order reported.
#include <string_view>
#include <vector>

#include "Platform/Services/Analytics.h"

namespace Platform {

class AnalyticsRecorder : public Analytics {
 public:
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  // "level_start Chapter1 Character=CHLOE" per event: easy to compare in tests.
  std::vector<std::string> Lines() const;
  void Clear() { events_.clear(); }

 protected:
  void Send(const AnalyticsEvent& event) override { events_.push_back(event); }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace Platform
