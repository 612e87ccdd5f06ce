// storytool: the authoring tool, one subcommand per job.
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GameLogic/ContentLint.h"
#include "GameLogic/StoryGenerateTool.h"
#include "Persistence/SaveRecordTool.h"
#include "Platform/Core/Log.h"

namespace {

using Run = int (*)(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

struct Subcommand {
  const char* name;
  const char* summary;
  Run run;
};

constexpr Subcommand kSubcommands[] = {
    {"generate", "turn a character's screenplay into its story template", &GameLogic::StoryGenerateTool::Main},
    {"lint", "check the content: string tables, keys in both languages, references", &GameLogic::ContentLint::Main},
    {"save", "show, export or import a profile's stored save record", &Persistence::SaveRecordTool::Main},
};

void PrintUsage(std::ostream& out) {
  out << "usage: storytool COMMAND [ARGUMENTS]\n";
  for (const Subcommand& command : kSubcommands) out << "  " << command.name << "  " << command.summary << "\n";
  out << "storytool COMMAND --help says more.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The library's progress lines are not the tool's output.
  Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    PrintUsage(std::cerr);
    return 2;
  }
  std::string_view name = arguments[0];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  for (const Subcommand& command : kSubcommands)
    if (name == command.name) return command.run(std::span(arguments).subspan(1), std::cout, std::cerr);
  std::cerr << "storytool: unknown command \"" << name << "\"\n";
  PrintUsage(std::cerr);
  return 2;
}
