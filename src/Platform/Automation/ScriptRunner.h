#pragma once
// Runs an automation script (docs/automation.md): one command a line; blank
// lines and lines starting with # are skipped. The whole script is checked
// before anything runs, so a typo near the end fails at once rather than
// after a long run. Commands live in a registry: modules add theirs (tap,
// key, expect-text, ...) with RegisterCommand.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Time/Clock.h"

namespace Platform {

class Engine;
class FrameDriver;

// What a script drives: the current run, which a restart replaces.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // The current run's frames (another driver after Restart()).
  virtual FrameDriver& Driver() = 0;
  // Ends the run as a kill would (no save, no quit hooks) and starts a fresh
  // one as the process was started.
  virtual void Restart() = 0;
  // Quits the current run normally.
  virtual void Quit() = 0;
};

// Handed to a command when it runs.
struct ScriptContext {
  ScriptHost& host;
  std::ostream& out;  // where `dump -` writes
  const std::string& source;
  int line;

  FrameDriver& driver() const { return host.Driver(); }
  Engine& engine() const;
};

struct CommandResult {
  enum class Kind { Continue, Quit, Fail };
  Kind kind = Kind::Continue;
  std::string error;

  static CommandResult Ok() { return {}; }
  static CommandResult Quit() { return {Kind::Quit, {}}; }
  static CommandResult Fail(std::string why) { return {Kind::Fail, std::move(why)}; }
};

class ScriptRunner {
 public:
  using Action = std::function<CommandResult(ScriptContext&)>;
  // A parsed command line: what to run, or why its argument is wrong.
  struct Parsed {
    Action action;
    std::string error;
  };
  // Reads a command's argument (the rest of its line, trimmed; it may hold
  // spaces).
  using Parser = std::function<Parsed(std::string_view argument)>;

  // Exit statuses of a script run (and of the game).
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;  // a command failed while running
  static constexpr int kExitUsage = 2;   // bad options, or a script that does not parse

  // Adds or replaces a command. Commands are code: they stay for the process.
  static void RegisterCommand(std::string name, Parser parser);
  static bool HasCommand(std::string_view name);
  static std::vector<std::string> CommandNames();

  // Helpers for parsers. The whole text must be the value.
  static std::optional<int64_t> ParseCount(std::string_view text);  // a whole number >= 0
  static std::optional<double> ParseNumber(std::string_view text);  // finite, >= 0
  // "2026-12-22T10:00:00" (seconds optional, a space for the T allowed).
  static std::optional<LocalTime> ParseMoment(std::string_view text);
  static Parsed Error(std::string why) { return {nullptr, std::move(why)}; }
  static Parsed Runs(Action action) { return {std::move(action), {}}; }
  // The parser of a command that takes no argument.
  static Parser NoArgument(std::string name, Action action);

  // Checks the script; false, with every wrong line logged as
  // "<source>:<line>: <why>", when any line is wrong.
  bool Load(std::string_view text, std::string source);
  bool LoadFile(const std::filesystem::path& file);
  size_t CommandCount() const { return commands_.size(); }

  // Runs the loaded commands against the host and returns the exit status.
  // A failing command is logged with its line; the run then quits normally.
  // The end of the script is a normal quit; so is a game that quit by itself
  // (the rest of the script is not run).
  int Run(ScriptHost& host, std::ostream& out);

 private:
  struct Command {
    int line;
    std::string name;
    Action action;
  };
  std::vector<Command> commands_;
  std::string source_;
};

}  // namespace Platform
