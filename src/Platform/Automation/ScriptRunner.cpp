/*
 * Turns script text into a list of bound actions, then plays them in order against a host. Load
 * looks up each line's first word in a process-wide registry and gives the rest to that command's
 * parser, which returns either an error or a closure holding the parsed value. Run later calls
 * those closures one by one, each with its own context. Parsers see only text, so game work
 * belongs in the closure. Other modules share the registry with the built-ins here and must have
 * registered before Load looks their commands up.
 */
#include "Platform/Automation/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "Platform/Automation/Snapshot.h"
#include "Platform/Backend/FrameDriver.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/FloatText.h"
#include "Platform/Core/Log.h"

namespace Platform {

namespace {

using Registry = std::map<std::string, ScriptRunner::Parser, std::less<>>;

// The result is a view into the caller's text, empty when all of it is blank. Counting \r as blank
// lets scripts with Windows line ends parse.
std::string_view Trim(std::string_view text) {
  const char* blank = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(blank);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blank);
  return text.substr(first, last - first + 1);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

ScriptRunner::Parsed ParseFrames(std::string_view argument) {
  auto count = ScriptRunner::ParseCount(argument);
  if (!count) return ScriptRunner::Error("needs a frame count (a whole number, 0 or more), got " + Quoted(argument));
  // Captures the number, not the argument: the view points into the script text, which may be gone
  // by the time Run calls the action.
  return ScriptRunner::Runs([n = *count](ScriptContext& ctx) {
    ctx.driver().RunFrames(n);
    return CommandResult::Ok();
  });
}

ScriptRunner::Parsed ParseWait(std::string_view argument) {
  auto seconds = ScriptRunner::ParseNumber(argument);
  if (!seconds) return ScriptRunner::Error("needs seconds of game time (a number, 0 or more), got " + Quoted(argument));
  return ScriptRunner::Runs([s = *seconds](ScriptContext& ctx) {
    if (ctx.driver().RunFor(s) == FrameDriver::WaitResult::Stalled)
      return CommandResult::Fail(
          Format("game time stood still for {0} frames (is the time scale 0?)", FrameDriver::kStallFrames));
    return CommandResult::Ok();
  });
}

// For what happens outside the game (a web request): the frames keep their
// fixed game time but are paced at 60 a second of real time.
ScriptRunner::Parsed ParseWaitReal(std::string_view argument) {
  auto seconds = ScriptRunner::ParseNumber(argument);
  if (!seconds) return ScriptRunner::Error("needs seconds of real time (a number, 0 or more), got " + Quoted(argument));
  return ScriptRunner::Runs([s = *seconds](ScriptContext& ctx) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Both durations are cut to whole clock ticks, so the loop compares and adds in the clock's
    // own unit.
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    // Wake-up times are counted from the start, not from the previous frame, so a slow frame
    // doesn't delay later ones; they catch up without sleeping. The last sleep is cut at the end
    // of the wait: with 0.04 s and quick frames, the wake-ups are at about 16.7, 33.3 and 40 ms.
    for (int64_t i = 1; Clock::now() - start < length; ++i) {
      // Stopping early here still counts as success; Run asks the driver whether the game is over
      // before the next command.
      if (!ctx.driver().Step()) break;
      std::this_thread::sleep_until(std::min(start + frame * i, start + length));
    }
    return CommandResult::Ok();
  });
}

ScriptRunner::Parsed ParseClock(std::string_view argument) {
  // A leading + selects a relative step. ParseNumber refuses a negative amount, so "+-5" is an
  // error, and so is a lone "+".
  if (!argument.empty() && argument.front() == '+') {
    auto minutes = ScriptRunner::ParseNumber(argument.substr(1));
    if (!minutes) return ScriptRunner::Error("\"+\" needs minutes (a number, 0 or more), got " + Quoted(argument));
    // Fractions of a minute are kept to the nearest millisecond: "+1.5" becomes 90000 ms.
    auto amount = std::chrono::milliseconds(std::llround(*minutes * 60000.0));
    return ScriptRunner::Runs([amount](ScriptContext& ctx) {
      ctx.engine().WallClock().Advance(amount);
      return CommandResult::Ok();
    });
  }
  auto moment = ScriptRunner::ParseMoment(argument);
  if (!moment)
    return ScriptRunner::Error("needs +MINUTES or a local date and time such as 2026-12-22T10:00:00, got " +
                               Quoted(argument));
  return ScriptRunner::Runs([m = *moment](ScriptContext& ctx) {
    ctx.engine().WallClock().Set(m);
    return CommandResult::Ok();
  });
}

ScriptRunner::Parsed ParseDump(std::string_view argument) {
  if (argument.empty()) return ScriptRunner::Error("needs a file name, or - for standard output");
  return ScriptRunner::Runs([target = std::string(argument)](ScriptContext& ctx) {
    Json snapshot = Snapshot::Take();
    // Text that is not valid UTF-8 is replaced rather than failing the dump.
    if (target == "-") {
      // Standard output gets one compact line per dump, so several dumps in a script stay
      // separable by line; a file gets indented text and is overwritten.
      ctx.out << snapshot.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
      ctx.out.flush();
      return ctx.out ? CommandResult::Ok() : CommandResult::Fail("cannot write to standard output");
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << snapshot.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    // Closed before the check because buffered text may reach the disk only now, and a failed
    // write would otherwise go unnoticed.
    file.close();
    if (!file) return CommandResult::Fail("cannot write " + target);
    return CommandResult::Ok();
  });
}

Registry Builtins() {
  Registry commands;
  commands["frames"] = ParseFrames;
  commands["wait"] = ParseWait;
  commands["wait-real"] = ParseWaitReal;
  commands["clock"] = ParseClock;
  commands["dump"] = ParseDump;
  commands["pause"] = ScriptRunner::NoArgument("pause", [](ScriptContext& ctx) {
    ctx.engine().SetApplicationPaused(true);
    return CommandResult::Ok();
  });
  commands["resume"] = ScriptRunner::NoArgument("resume", [](ScriptContext& ctx) {
    ctx.engine().SetApplicationPaused(false);
    return CommandResult::Ok();
  });
  commands["restart"] = ScriptRunner::NoArgument("restart", [](ScriptContext& ctx) {
    ctx.host.Restart();
    return CommandResult::Ok();
  });
  // Only reports the wish to quit; Run leaves its loop on it and calls host.Quit() itself.
  commands["quit"] = ScriptRunner::NoArgument("quit", [](ScriptContext&) { return CommandResult::Quit(); });
  return commands;
}

// Built on first use, since other source files register commands from their static initialisers,
// whose order across files is not fixed. The built-ins are in place before any registration, so
// registering one of their names replaces it.
Registry& Commands() {
  static Registry commands = Builtins();
  return commands;
}

}  // namespace

// Asked from the host each time, because a restart replaces the driver; don't keep the reference
// across one.
Engine& ScriptContext::engine() const { return host.Driver().engine(); }

void ScriptRunner::RegisterCommand(std::string name, Parser parser) { Commands()[std::move(name)] = std::move(parser); }

bool ScriptRunner::HasCommand(std::string_view name) { return Commands().find(name) != Commands().end(); }

std::vector<std::string> ScriptRunner::CommandNames() {
  std::vector<std::string> names;
  for (const auto& entry : Commands()) names.push_back(entry.first);
  return names;
}

// No sign +, blank or trailing text gets through: "12x" stops before the end and fails, and a
// number too large for 64 bits reports an error.
std::optional<int64_t> ScriptRunner::ParseCount(std::string_view text) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<double> ScriptRunner::ParseNumber(std::string_view text) {
  double value = 0;
  auto [end, error] = FloatText::Parse(text.data(), text.data() + text.size(), value);
  // The finite check is needed beside the sign check, as NaN compares false with 0 and would pass.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
    return std::nullopt;
  return value;
}

std::optional<LocalTime> ScriptRunner::ParseMoment(std::string_view text) {
  // The clock's parser is lenient about what follows; accept only the
  // documented shape: digits, with - between the date parts, T or one space,
  // and : between the time parts.
  int groups = 0;
  bool inDigits = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool digit = c >= '0' && c <= '9';
    if (digit) {
      if (!inDigits) ++groups;
      inDigits = true;
      continue;
    }
    inDigits = false;
    if (groups == 0) return std::nullopt;
    // The number of digit runs seen so far picks the separator: - after the first two, T or a
    // space after the third, : from then on.
    char expected = groups < 3 ? '-' : groups == 3 ? 'T' : ':';
    bool ok = c == expected || (groups == 3 && c == ' ');
    // A separator must have a digit right after it, which rules out doubled and trailing ones.
    if (!ok || i + 1 >= text.size() || text[i + 1] < '0' || text[i + 1] > '9') return std::nullopt;
  }
  // Three runs are a date alone, five lack the seconds, six are complete; an hour without minutes
  // (four) is refused. Only the shape is checked here, not the length or range of each number.
  if (groups != 3 && groups != 5 && groups != 6) return std::nullopt;
  return Clock::ParseIso(text);
}

ScriptRunner::Parser ScriptRunner::NoArgument(std::string name, Action action) {
  return [name = std::move(name), action = std::move(action)](std::string_view argument) {
    if (!argument.empty()) return Error(name + " takes no argument, got " + Quoted(argument));
    // Copies the action, since the same command may stand on several lines of a script.
    return Runs(action);
  };
}

bool ScriptRunner::Load(std::string_view text, std::string source) {
  commands_.clear();
  source_ = std::move(source);
  // A UTF-8 byte order mark would otherwise stick to the first command's name and make it unknown.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool ok = true;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line =
        Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // Going one past the end stops the loop after a last line without a newline. Text that ends in
    // a newline gives one more, blank line, which is skipped.
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;

    size_t gap = line.find_first_of(" \t");
    std::string name(line.substr(0, gap));
    std::string_view argument = gap == std::string_view::npos ? std::string_view() : Trim(line.substr(gap));
    auto it = Commands().find(name);
    if (it == Commands().end()) {
      Log::Error("{0}:{1}: unknown command \"{2}\"", source_, lineNumber, name);
      ok = false;
      continue;
    }
    Parsed parsed = it->second(argument);
    // The missing action marks the failure, not the error text, which a parser may leave empty.
    if (!parsed.action) {
      Log::Error("{0}:{1}: {2}: {3}", source_, lineNumber, name,
                 parsed.error.empty() ? std::string("bad argument") : parsed.error);
      ok = false;
      continue;
    }
    commands_.push_back({lineNumber, std::move(name), std::move(parsed.action)});
  }
  // Nothing of a faulty script stays loaded. Run would then just quit with kExitOk, so callers
  // have to check this result.
  if (!ok) commands_.clear();
  return ok;
}

bool ScriptRunner::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read the script {0}", file.string());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Load(text.str(), file.string());
}

int ScriptRunner::Run(ScriptHost& host, std::ostream& out) {
  for (Command& command : commands_) {
    // Checked before each command, as the one before may have ended the game. Every way out of Run
    // calls host.Quit() once.
    if (host.Driver().Over()) {
      Log::Info("{0}:{1}: the game has quit; the rest of the script is not run", source_, command.line);
      host.Quit();
      return kExitOk;
    }
    ScriptContext context{host, out, source_, command.line};
    CommandResult result = command.action(context);
    if (result.kind == CommandResult::Kind::Fail) {
      Log::Error("{0}:{1}: {2}: {3}", source_, command.line, command.name, result.error);
      host.Quit();
      return kExitFailed;
    }
    if (result.kind == CommandResult::Kind::Quit) break;
  }
  host.Quit();
  return kExitOk;
}

}  // namespace Platform
