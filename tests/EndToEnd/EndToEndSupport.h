#pragma once
// Runs the built storygame binary and collects what it printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Reflection/Json.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

extern char** environ;

namespace EndToEnd {

// Scratch folders and whole files come from the test support library.
using TestSupport::ReadFile;
using TestSupport::WriteFile;
using TempDir = TestSupport::TempDir;

struct GameResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs a program without a shell, with no display and no sound card; stdout
// and stderr go to files in `dir`.
inline GameResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& dir) {
  const std::string outFile = (dir / "stdout.txt").string();
  const std::string errFile = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::vector<std::string> argvStrings{program};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& s : argvStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStrings{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) envStrings.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  GameResult result;
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.err = "posix_spawn failed: " + std::to_string(spawned);
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(outFile);
  result.err = ReadFile(errFile);
  return result;
}

// The snapshots a run wrote with `dump -`: one JSON object a line of stdout.
inline std::vector<Platform::Json> Dumps(const GameResult& result) {
  std::vector<Platform::Json> dumps;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) dumps.push_back(Platform::Json::parse(line));
  return dumps;
}

// The position of the first step on the object `name` among the steps of
// chapter `chapter` (counted from 0) of CHLOE's story in the game's content:
// each enabled step component of an active child counts, as a sequence
// counts them. -1 when there is no such object. Saved positions follow the
// content, so tests that start at a step look it up here.
inline int StoryStep(size_t chapter, const std::string& name) {
  const Platform::Json story = Platform::Json::parse(
      ReadFile(std::filesystem::path(STORYGAME_SOURCE_DIR) / "content/Resources/CharactersLogic/CHLOE.prefab.json"));
  const Platform::Json& steps = story.at("children").at(chapter).at("children");
  int position = 0;
  for (const Platform::Json& child : steps) {
    if (!child.value("active", true)) continue;
    const bool wanted = child.value("name", "") == name;
    for (const Platform::Json& component : child.value("components", Platform::Json::array())) {
      if (!component.value("enabled", true)) continue;
      const std::string type = component.value("type", "");
      if (type.rfind("Action", 0) != 0) continue;
      if (wanted) return position;
      ++position;
    }
  }
  return -1;
}

inline GameResult RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& dir) {
  return RunProgram(STORYGAME_BINARY, arguments, dir);
}

#ifdef STORYTOOL_BINARY
inline GameResult RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& dir) {
  return RunProgram(STORYTOOL_BINARY, arguments, dir);
}
#endif

}  // namespace EndToEnd
