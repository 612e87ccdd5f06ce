/*
 * Appends each event to a file as one line of JSON, opening the file on the first Send. After a
 * failed write the file is closed, and the next Send tries to open it again.
 */
#include "Platform/Services/JsonLinesAnalytics.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "Platform/Core/Log.h"
#include "Platform/Reflection/Json.h"

namespace Platform {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : path_(std::move(file)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (file_) std::fclose(file_);
}

std::string JsonLinesAnalytics::Line(const AnalyticsEvent& event) {
  Json params = Json::object();
  for (const auto& [name, value] : event.params) params[name] = value;
  Json line = {{"time", Clock::FormatIso(event.time)},
               {"event", EventName(event.kind)},
               {"level", event.level},
               {"params", std::move(params)}};
  // Level names and parameters come from content: never throw on bad UTF-8.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool JsonLinesAnalytics::EnsureOpen() {
  if (file_) return true;
  std::error_code error;
  // The error is not looked at: if the folder is missing, fopen fails and gives the reason.
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    Fail(std::strerror(errno));
    return false;
  }
  return true;
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  if (!EnsureOpen()) return;
  std::string line = Line(event) + "\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    // The reason is read before fclose, which may change errno.
    Fail(std::strerror(errno));
    std::fclose(file_);
    file_ = nullptr;
    return;
  }
  if (failing_) Log::Info("Analytics: writing to {0} again", path_.string());
  // Cleared only after a full write and flush, so a file that opens but cannot be written is not
  // reported again for every event.
  failing_ = false;
}

void JsonLinesAnalytics::Fail(const std::string& reason) {
  if (!failing_) Log::Error("Analytics: cannot write {0}: {1}; events are dropped", path_.string(), reason);
  failing_ = true;
}

}  // namespace Platform
