#pragma once
// The command line of storytool, the authoring tool: one subcommand per job
// (generate, lint, save show / export / import), each with --help. The jobs
// themselves live in Tools/; this reads their requests.
#include <ostream>
#include <span>
#include <string>

namespace App {

class StoryTool {
 public:
  // The arguments after the program name. Exit status: the job's (0 done,
  // 1 failed or refused), 2 a wrong command line.
  static int Main(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
};

}  // namespace App
