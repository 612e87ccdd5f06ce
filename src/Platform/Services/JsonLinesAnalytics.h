#pragma once
// Analytics written to a JSON Lines file (analytics.jsonl in the profile
// folder): one compact object per event, appended and flushed at once,
//   {"time":"2026-12-22T10:00:00","event":"level_start","level":"Chapter1","params":{"Character":"CHLOE"}}
// A file that cannot be opened or written is reported once in the log and the
// events are dropped until it works again; the game never waits for it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Platform/Services/Analytics.h"

namespace Platform {

class JsonLinesAnalytics : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::filesystem::path file);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The line written for an event (without the line break).
  static std::string Line(const AnalyticsEvent& event);

 protected:
  void Send(const AnalyticsEvent& event) override;

 private:
  bool EnsureOpen();
  void Fail(const std::string& reason);

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  bool failing_ = false;
};

}  // namespace Platform
