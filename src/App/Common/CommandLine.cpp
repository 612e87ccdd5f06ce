/*
 * Wraps CLI11 so that most mistakes are told in this program's own words. Flag, Value, Repeated
 * and Positional register an option with CLI11 and keep an Entry beside it. Parse lets CLI11 split
 * the arguments, then walks from the root through the given subcommands, and CheckCommand runs the
 * appliers on the texts found. Flags are the exception: CLI11 writes their targets itself during
 * the split. The first mistake ends the walk and is kept in error_ and errorCommand_. Commands and
 * options must be declared before Parse.
 */
#include "App/Common/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace App {

struct CommandLine::Entry {
  // Both pointers are borrowed: root_ owns the tree of commands and options. CheckCommand matches
  // entries to a command by this address.
  const CLI::App* command;
  CLI::Option* option;
  std::string name;      // as the errors call it
  std::string typeName;  // DIR, N, ...; empty for flags
  Apply apply;           // empty for flags
  bool required = false;
  bool repeated = false;
  bool positional = false;
};

namespace {

// Climbs the parents and puts each name in front, so "save" under "storytool" gives "storytool
// save".
std::string PathOf(const CLI::App& command) {
  std::string path = command.get_name();
  for (const CLI::App* parent = command.get_parent(); parent; parent = parent->get_parent())
    path = parent->get_name() + " " + path;
  return path;
}

// The filter accepts every declared subcommand, given or not; parsed() then picks the first that
// was given. Null means the command line stops at this command.
const CLI::App* GivenSubcommand(const CLI::App& command) {
  for (const CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; }))
    if (sub->parsed()) return sub;
  return nullptr;
}

// CLI11's exceptions are caught at the root, so this finds the command an error is reported under.
// Without a given subcommand it is the root itself.
const CLI::App& Deepest(const CLI::App& root) {
  const CLI::App* command = &root;
  while (const CLI::App* sub = GivenSubcommand(*command)) command = sub;
  return *command;
}

void HouseStyle(CLI::App& command, const std::string& footer) {
  // Strays are reported in our words after the parse, not by CLI11.
  command.allow_extras();
  // Set even when empty, because a new subcommand starts with its parent's footer.
  command.footer(footer);
}

}  // namespace

CommandLine::CommandLine(const std::string& name, const std::string& description, const std::string& footer)
    : root_(std::make_unique<CLI::App>(description, name)) {
  root_->set_help_flag("-h,--help", "show this text");
  root_->get_formatter()->column_width(28);
  HouseStyle(*root_, footer);
}

// Defined here, where CLI::App and Entry are complete types; the header only declares them, and
// root_ and entries_ need them whole to be destroyed.
CommandLine::~CommandLine() = default;

CLI::App& CommandLine::Command(CLI::App& parent, const std::string& name, const std::string& description,
                               const std::string& footer) {
  CLI::App* command = parent.add_subcommand(name, description);
  HouseStyle(*command, footer);
  // The parent owns the new command, so the reference lives as long as this CommandLine.
  return *command;
}

// Only noted here. CheckCommand does the test, so that CLI11 does not report a missing subcommand
// in its own words.
void CommandLine::RequireCommand(CLI::App& command) { requireCommand_.push_back(&command); }

void CommandLine::Flag(CLI::App& command, const std::string& name, const std::string& description, bool& target) {
  // Without the override, "--x=value" raises the ArgumentMismatch that Parse rewords as "takes no
  // value".
  CLI::Option* option = command.add_flag(name, target, description)->disable_flag_override();
  entries_.push_back({&command, option, name, "", {}, false, false, false});
}

void CommandLine::Value(CLI::App& command, const std::string& name, const std::string& typeName,
                        const std::string& description, Apply apply, bool required) {
  // 0 or 1 texts, so that a missing value is ours to report.
  CLI::Option* option = command.add_option(name, description)->type_name(typeName)->expected(0, 1);
  // Keeps the texts of every occurrence. The default policy would reject a second one, while
  // CheckCommand needs them all to pick the last.
  option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  entries_.push_back({&command, option, name, typeName, std::move(apply), required, false, false});
}

void CommandLine::Repeated(CLI::App& command, const std::string& name, const std::string& typeName,
                           const std::string& description, Apply apply, bool required) {
  CLI::Option* option = command.add_option(name, description)->type_name(typeName)->expected(0, 1);
  option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // Differs from Value in the repeated mark, which makes CheckCommand apply all the texts and not
  // just the last.
  entries_.push_back({&command, option, name, typeName, std::move(apply), required, true, false});
}

void CommandLine::Positional(CLI::App& command, const std::string& name, const std::string& description, Apply apply,
                             bool required) {
  // Takes exactly one text, so a further bare word is left over for CheckCommand to report.
  CLI::Option* option = command.add_option(name, description)->type_name("")->expected(1);
  entries_.push_back({&command, option, name, "", std::move(apply), required, false, true});
}

// The applier holds a reference, so the target must outlive Parse. It accepts any text and leaves
// `wanted` alone; CheckCommand has turned away empty texts before calling it.
CommandLine::Apply CommandLine::Store(std::string& target) {
  return [&target](const std::string& text, std::string&) {
    target = text;
    return true;
  };
}

CommandLine::Apply CommandLine::Store(std::optional<std::string>& target) {
  return [&target](const std::string& text, std::string&) {
    target = text;
    return true;
  };
}

CommandLine::Apply CommandLine::Store(std::filesystem::path& target) {
  return [&target](const std::string& text, std::string&) {
    target = text;
    return true;
  };
}

CommandLine::Apply CommandLine::Store(std::optional<std::filesystem::path>& target) {
  return [&target](const std::string& text, std::string&) {
    target = text;
    return true;
  };
}

bool CommandLine::Given(const CLI::App& command) { return command.parsed(); }

// Returns Wrong so that Parse can return the call directly; CheckCommand ignores the result and
// returns false.
CommandLine::Outcome CommandLine::Fail(const CLI::App& command, std::string error) {
  error_ = std::move(error);
  errorCommand_ = PathOf(command);
  return Outcome::Wrong;
}

CommandLine::Outcome CommandLine::Parse(std::span<const std::string> arguments) {
  error_.clear();
  errorCommand_.clear();
  help_.clear();
  // CLI11 takes the arguments last one first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    root_->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    help_ = root_->help();  // the help of the deepest command given
    return Outcome::Help;
  } catch (const CLI::ArgumentMismatch& mismatch) {
    // Values take 0 or 1 texts, so the one mismatch left is a flag given a
    // value; CLI11 names the flag without its dashes.
    const std::string what = mismatch.what();
    const std::string marker = " was given a disallowed flag override";
    if (size_t at = what.find(marker); at != std::string::npos) {
      // For example, "force was given a disallowed flag override" is cut at the marker to "force"
      // and reported as "--force takes no value". Dashes already there are not doubled.
      const std::string flag = what.substr(0, at);
      return Fail(Deepest(*root_), (flag.rfind('-', 0) == 0 ? "" : "--") + flag + " takes no value");
    }
    return Fail(Deepest(*root_), what);
  } catch (const CLI::ParseError& error) {
    // ParseError is the base of the two types caught above, so this handler has to come last.
    return Fail(Deepest(*root_), error.what());
  }
  // Each given command from the root down: its strays, then its values.
  for (const CLI::App* command = root_.get(); command; command = GivenSubcommand(*command))
    if (!CheckCommand(*command)) return Outcome::Wrong;
  return Outcome::Run;
}

// Strays are checked first, then values, then the missing subcommand. A mistyped option is thus
// named before the required one it was meant to be.
bool CommandLine::CheckCommand(const CLI::App& command) {
  const std::vector<const CLI::App*> subcommands = command.get_subcommands([](const CLI::App*) { return true; });
  // False leaves out the subcommands' strays; those are reported under their own command when
  // Parse reaches it.
  for (const std::string& stray : command.remaining(false)) {
    if (stray.size() > 1 && stray[0] == '-' && stray != "--") {
      // "--depth=3" is reported as "--depth"; without "=" the whole text is kept.
      Fail(command, "unknown option \"" + stray.substr(0, stray.find('=')) + "\"");
      return false;
    }
    Fail(command, std::string(subcommands.empty() ? "unexpected argument" : "unknown command") + " \"" + stray + "\"");
    return false;
  }
  for (const Entry& entry : entries_) {
    if (entry.command != &command || !entry.apply) continue;
    if (entry.option->count() == 0) {
      if (entry.required) {
        Fail(command, entry.name + (entry.typeName.empty() ? "" : " " + entry.typeName) + " is required");
        return false;
      }
      continue;
    }
    std::vector<std::string> texts = entry.option->results();
    // The list must not be empty, as the erase below steps back one from its end. An empty text
    // stands for a missing value.
    if (texts.empty()) texts.emplace_back();
    // Given twice, the last one counts.
    if (!entry.repeated) texts.erase(texts.begin(), texts.end() - 1);
    for (const std::string& text : texts) {
      if (text.empty()) {
        Fail(command, entry.name + " needs a value");
        return false;
      }
      std::string wanted;
      // Targets are written as the loop goes, so those of earlier options keep their new values
      // when a later one fails.
      if (!entry.apply(text, wanted)) {
        Fail(command, entry.name + ": \"" + text + "\" is not " + wanted);
        return false;
      }
    }
  }
  const bool needsCommand =
      std::find(requireCommand_.begin(), requireCommand_.end(), &command) != requireCommand_.end();
  if (needsCommand && !GivenSubcommand(command)) {
    std::string names;
    // Three subcommands a, b and c give "a, b or c"; two give "a or b".
    for (size_t i = 0; i < subcommands.size(); ++i)
      names += (i == 0 ? "" : i + 1 == subcommands.size() ? " or " : ", ") + subcommands[i]->get_name();
    Fail(command, "say " + names);
    return false;
  }
  return true;
}

std::string CommandLine::ErrorLine() const { return errorCommand_ + ": " + error_; }

std::string CommandLine::ErrorText() const {
  return ErrorLine() + "\nRun " + errorCommand_ + " --help for the options.\n";
}

std::string CommandLine::Help() const { return root_->help(); }

}  // namespace App
