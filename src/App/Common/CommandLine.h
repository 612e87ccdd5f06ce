#pragma once
// The command lines of storygame and storytool, on CLI11: every command and
// subcommand has --help, and every mistake is told in the same words:
//
//   unknown option "--x"      unexpected argument "x"     unknown command "x"
//   --x takes no value        --x needs a value           --x: "v" is not <what it should be>
//   --x DIR is required       say a, b or c (a command that needs a subcommand)
//
// Values are read as text and checked here, after CLI11 has split the line,
// so the words stay ours. A value may follow its option or be joined with
// "="; given twice, the last one counts, except for repeatable options.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace App {

class CommandLine {
 public:
  // Turns an option's text into its target; false with `wanted` set to
  // what the text should be ("a whole number, 0 or more").
  using Apply = std::function<bool(const std::string& text, std::string& wanted)>;

  // `footer` ends the help text (exit statuses, where to read more).
  CommandLine(const std::string& name, const std::string& description, const std::string& footer = "");
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  CLI::App& Root() { return *root_; }
  // A subcommand of `parent` (the root or another subcommand).
  CLI::App& Command(CLI::App& parent, const std::string& name, const std::string& description,
                    const std::string& footer = "");
  // Parsing fails with "say a, b or c" when none of its subcommands is given.
  void RequireCommand(CLI::App& command);

  void Flag(CLI::App& command, const std::string& name, const std::string& description, bool& target);
  void Value(CLI::App& command, const std::string& name, const std::string& typeName, const std::string& description,
             Apply apply, bool required = false);
  // Given any number of times; each value is applied in order.
  void Repeated(CLI::App& command, const std::string& name, const std::string& typeName, const std::string& description,
                Apply apply, bool required = false);
  // A positional argument; NAME is what the help and the errors call it.
  void Positional(CLI::App& command, const std::string& name, const std::string& description, Apply apply,
                  bool required = false);

  // Appliers for plain text and paths.
  static Apply Store(std::string& target);
  static Apply Store(std::optional<std::string>& target);
  static Apply Store(std::filesystem::path& target);
  static Apply Store(std::optional<std::filesystem::path>& target);

  enum class Outcome { Run, Help, Wrong };
  // The arguments after the program name. Help: the help of the command
  // asked about is in HelpText(). Wrong: Error() says what is wrong.
  Outcome Parse(std::span<const std::string> arguments);
  // Whether the command (the root or a subcommand) was given.
  static bool Given(const CLI::App& command);

  // "storytool save: unknown option "--force"" without the command's name
  // ("unknown option "--force"") and with it.
  const std::string& Error() const { return error_; }
  std::string ErrorLine() const;
  // The error, then where to look for the right form, as the programs print it.
  std::string ErrorText() const;
  const std::string& HelpText() const { return help_; }
  // The help of the root command.
  std::string Help() const;

 private:
  struct Entry;
  Outcome Fail(const CLI::App& command, std::string error);
  bool CheckCommand(const CLI::App& command);

  std::unique_ptr<CLI::App> root_;
  std::vector<Entry> entries_;
  std::vector<const CLI::App*> requireCommand_;
  std::string error_;
  std::string errorCommand_;
  std::string help_;
};

}  // namespace App
