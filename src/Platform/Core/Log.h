#pragma once
// One logger for the whole game. Messages are English format strings with
// numbered placeholders ("Window {0} is not registered"), filled by Format().
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

namespace detail {
template <class T>
std::string ToLogString(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}
std::string FormatArgs(std::string_view format, const std::vector<std::string>& args);
}  // namespace detail

// "{0} of {1}" with arguments filled in order; an index without an argument
// stays as written so a broken format string is visible, not fatal.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return detail::FormatArgs(format, {detail::ToLogString(args)...});
}

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Write(LogLevel level, const std::string& message);

  template <class... Args>
  static void Info(std::string_view format, const Args&... args) {
    Write(LogLevel::Info, Format(format, args...));
  }
  template <class... Args>
  static void Warning(std::string_view format, const Args&... args) {
    Write(LogLevel::Warning, Format(format, args...));
  }
  template <class... Args>
  static void Error(std::string_view format, const Args&... args) {
    Write(LogLevel::Error, Format(format, args...));
  }

  // Replaces the output (stderr by default); returns the previous sink.
  static Sink SetSink(Sink sink);
  // Lowest level written by the default sink (tests keep info lines quiet).
  static void SetMinimumLevel(LogLevel level);
};

// Collects every line written while it lives; the lines still reach the
// previous sink when echo is on.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }
  std::string Dump() const;

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
  bool echo_;
};

}  // namespace Platform
