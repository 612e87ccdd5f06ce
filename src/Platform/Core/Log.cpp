/*
 * Formats messages and passes them to one replaceable sink shared by the whole process. Log::Write
 * fetches the current sink under a mutex, and LogCapture swaps in its own sink and puts the old
 * one back when it ends, so captures must end in reverse order of creation.
 */
#include "Platform/Core/Log.h"

#include <cstdio>
#include <mutex>

namespace Platform {

namespace {
// Function-local statics are built on first use, so logging works even during static
// initialisation of other files.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
void DefaultSink(LogLevel level, const std::string& message) {
  // Filtered here and not in Log::Write, so a replaced sink such as LogCapture still receives the
  // quieter levels.
  if (level < MinimumLevel()) return;
  // Written by length, in one piece: a NUL byte inside a text (a name read
  // from a file, say) must not cut the line.
  std::string line;
  // The longest level name, "warning", takes 7 characters and the brackets, space and newline 4,
  // so 12 spare bytes are enough.
  line.reserve(message.size() + 12);
  line += '[';
  line += LogLevelName(level);
  line += "] ";
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}
Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

namespace detail {
// With arguments "3" and "7", "{0} of {1}" becomes "3 of 7". Inserted text is not scanned again,
// so braces inside an argument stay as they are.
std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '{') {
      size_t close = format.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view inner = format.substr(i + 1, close - i - 1);
        bool digits = !inner.empty();
        size_t index = 0;
        for (char d : inner) {
          if (d < '0' || d > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (digits && index < args.size()) {
          out += args[index];
          // Jumps to the closing brace, which the loop increment then steps over.
          i = close;
          continue;
        }
      }
    }
    // After a failed placeholder only the brace is copied and scanning goes on behind it, so in
    // "{a{0}" the "{0}" is still filled.
    out += c;
  }
  return out;
}
}  // namespace detail

void Log::Write(LogLevel level, const std::string& message) {
  Sink sink;
  {
    std::lock_guard<std::mutex> lock(SinkMutex());
    // Copied under the lock but called outside it, so a sink may itself log or call SetSink
    // without deadlock.
    sink = CurrentSink();
  }
  if (sink) sink(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  // An empty sink brings back the default.
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture(bool echo) : echo_(echo) {
  // The sink holds a pointer to this capture, which therefore must stay at its address until the
  // destructor removes the sink.
  previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
    lines_.push_back({level, text});
    if (echo_ && previous_) previous_(level, text);
  });
}

LogCapture::~LogCapture() { Log::SetSink(previous_); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& line : lines_)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.level == level) ++n;
  return n;
}

std::string LogCapture::Dump() const {
  std::string out;
  for (const auto& line : lines_) {
    out += '[';
    out += LogLevelName(line.level);
    out += "] ";
    out += line.text;
    out += '\n';
  }
  return out;
}

}  // namespace Platform
