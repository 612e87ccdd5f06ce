// storytool: the authoring tool, one subcommand per job.
#include <iostream>
#include <string>
#include <vector>

#include "App/Tool/StoryTool.h"
#include "Platform/Core/Log.h"

int main(int argc, char** argv) {
  // The library's progress lines are not the tool's output.
  Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return App::StoryTool::Main(arguments, std::cout, std::cerr);
}
