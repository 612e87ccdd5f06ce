/*
 * Measures how much of a story template random playthroughs reach. Run parses the template, and
 * Read flattens it into step paths and options in one Report, with a reached flag for each. Run
 * then plays the game as a child process, one seed at a time, and Mark turns the step lines of
 * each transcript into flags. The flags add up over the runs, so Text, which counts them, comes
 * last. Read must come before Mark, because it sizes the flag vectors that Mark writes to.
 */
#include "Tools/StoryCoverage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "Platform/Reflection/JsonText.h"

extern char** environ;

namespace Tools {

namespace fs = std::filesystem;
using Platform::Json;

namespace {

// A missing key and a value of another type both give an empty string, so callers handle them as
// one case.
std::string Str(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only an explicit false switches an object off; a missing or non-boolean "active" counts as
// active.
bool Active(const Json& object) {
  auto it = object.find("active");
  return it == object.end() || !it->is_boolean() || it->get<bool>();
}

// Goes by the component's type name: the "Action" prefix must stand at the very start. "Chapter"
// is named separately because it lacks the prefix.
bool IsStep(const std::string& type) { return type.rfind("Action", 0) == 0 || type == "Chapter"; }

// "Option1:ActionSequence" or "./Option1" relative to `step`: the option's
// object path.
std::string OptionPath(const std::string& step, std::string reference) {
  // Without a colon, find gives npos and the whole reference stays. "Option1:ActionSequence" on
  // the step "Chapter1/Choice" gives "Chapter1/Choice/Option1".
  reference = reference.substr(0, reference.find(':'));
  std::string path = step;
  std::stringstream parts(reference);
  for (std::string name; std::getline(parts, name, '/');)
    if (!name.empty() && name != ".") path += "/" + name;
  return path;
}

// Lists a parent before its children, so the steps of a subtree follow its top directly; Text
// relies on that order to fold them. An inactive object takes its whole subtree out of the report.
void Walk(const Json& object, const std::string& path, StoryCoverage::Report& report) {
  if (!object.is_object() || !Active(object)) return;
  bool step = false;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const Json& component : *components) {
      if (!component.is_object()) continue;
      const std::string type = Str(component, "type");
      if (!IsStep(type)) continue;
      // Only noted here and pushed after the loop, so an object with several step components is
      // listed once.
      step = true;
      if (type != "ActionChangeDialog" && type != "ActionAnswerMessage") continue;
      auto options = component.find("changeData");
      if (options == component.end() || !options->is_array()) continue;
      int index = 0;
      for (const Json& option : *options) {
        const std::string reference = option.is_object() ? Str(option, "action") : std::string();
        if (reference.empty()) {
          ++report.optionsWithoutSteps;
        } else {
          report.options.push_back(
              {path, index, option.is_object() ? Str(option, "textID") : std::string(), OptionPath(path, reference)});
        }
        // Options without steps advance the index too, so it stays the option's position in
        // changeData. If the second of three options has no action, the report holds indexes 0 and
        // 2 and optionsWithoutSteps grows by 1.
        ++index;
      }
    }
  // The story root has an empty path and is never listed, even with a step component on it. Its
  // children's paths therefore start with their own names.
  if (step && !path.empty()) report.steps.push_back(path);
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const Json& child : *children) Walk(child, (path.empty() ? "" : path + "/") + Str(child, "name"), report);
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `argv` with stdout into `out` and stderr into `err`; its exit status,
// or -1 when it could not start.
int Spawn(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
  // File actions are carried out in the child, so this program's own stdout and stderr stay as
  // they are.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // posix_spawn wants writable char pointers, which the const argv cannot give. The copy must
  // outlive the call and stay unchanged once args points into it.
  std::vector<std::string> own = argv;
  std::vector<char*> args;
  for (std::string& a : own) args.push_back(a.data());
  args.push_back(nullptr);
  // No window and no sound card: the runs are headless.
  std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  // Inherited SDL_ variables are left out, so the user's settings cannot compete with the two
  // dummy drivers above.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
  // Pointers are taken only once env is complete: another emplace_back could move the strings and
  // leave them dangling.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  // The program is taken as a path, with no search through PATH. The error number is the return
  // value; errno is not the place to look.
  const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A child ended by a signal has no exit status and gives -1 too, so Run stops there as well.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Looks in the folder of the running executable, whatever the current directory is. If the link
// cannot be read, the bare name is returned, relative to the current directory.
fs::path Beside(const std::string& program) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(program) : self.parent_path() / program;
}

}  // namespace

StoryCoverage::Report StoryCoverage::Read(const Json& storyRoot) {
  Report report;
  Walk(storyRoot, "", report);
  report.stepReached.assign(report.steps.size(), false);
  report.optionReached.assign(report.options.size(), false);
  return report;
}

void StoryCoverage::Mark(Report& report, const std::vector<std::string>& transcript) {
  // Siblings may share a name, and so a path: a path that ran marks them
  // all (a sequence runs each of its children in turn).
  std::unordered_map<std::string, std::vector<size_t>> steps;
  for (size_t i = 0; i < report.steps.size(); ++i) steps[report.steps[i]].push_back(i);
  std::unordered_map<std::string, std::vector<size_t>> firsts;
  for (size_t i = 0; i < report.options.size(); ++i) firsts[report.options[i].first].push_back(i);
  ++report.runs;
  for (const std::string& line : transcript) {
    // An "end: " line counts as reaching the end unless it names the frame limit or the game
    // quitting.
    if (line.rfind("end: ", 0) == 0 && line != "end: frame limit" && line != "end: the game quit") ++report.endedRuns;
    if (line.rfind("step: ", 0) != 0) continue;
    // The running path ends with the template's: try each of its tails.
    std::string_view path = std::string_view(line).substr(6);
    // "Root/Story/Chapter1/A" is tried whole, then as "Story/Chapter1/A", "Chapter1/A" and "A".
    // Cutting only at slashes keeps object names whole.
    while (true) {
      const std::string tail(path);
      if (auto it = steps.find(tail); it != steps.end())
        for (size_t step : it->second) report.stepReached[step] = true;
      if (auto it = firsts.find(tail); it != firsts.end())
        for (size_t option : it->second) report.optionReached[option] = true;
      const size_t slash = path.find('/');
      if (slash == std::string_view::npos) break;
      path.remove_prefix(slash + 1);
    }
  }
}

std::string StoryCoverage::Text(const Report& report) {
  size_t steps = 0, options = 0;
  for (bool reached : report.stepReached) steps += reached;
  for (bool reached : report.optionReached) options += reached;
  std::ostringstream text;
  text << "runs: " << report.runs << " (" << report.endedRuns << " reached the end)\n";
  text << "steps reached: " << steps << " of " << report.steps.size() << "\n";
  text << "options reached: " << options << " of " << report.options.size();
  if (report.optionsWithoutSteps)
    text << " (" << report.optionsWithoutSteps << " more only set a flag and are not counted)";
  text << "\n";
  // An unreached subtree is listed once, at its top, with its size.
  std::string top;
  int under = 0;
  // Prints the group collected so far and empties it; with no group open it does nothing. If "A",
  // "A/B" and "A/C" never ran, the result is one line, "never ran: A (and 2 steps in it)".
  auto flush = [&] {
    if (top.empty()) return;
    text << "  never ran: " << top;
    if (under) text << " (and " << under << " steps in it)";
    text << "\n";
    top.clear();
    under = 0;
  };
  if (steps < report.steps.size()) text << "steps no run reached:\n";
  for (size_t i = 0; i < report.steps.size(); ++i) {
    if (report.stepReached[i]) {
      flush();
      continue;
    }
    const std::string& path = report.steps[i];
    // The added slash keeps "Chapter10" from being counted as part of "Chapter1".
    if (!top.empty() && path.rfind(top + "/", 0) == 0) {
      ++under;
      continue;
    }
    flush();
    top = path;
  }
  // The last group has no later step to close it.
  flush();
  if (options < report.options.size()) text << "options no run took:\n";
  for (size_t i = 0; i < report.options.size(); ++i)
    if (!report.optionReached[i]) {
      const Option& o = report.options[i];
      text << "  " << o.step << ": option " << o.index << (o.key.empty() ? "" : " (" + o.key + ")") << "\n";
    }
  return text.str();
}

int StoryCoverage::Run(const Request& request, std::ostream& out, std::ostream& err) {
  const fs::path file = request.content / "Resources" / "CharactersLogic" / (request.character + ".prefab.json");
  if (!fs::is_regular_file(file)) {
    err << "coverage: no story template " << file.string() << "\n";
    return 1;
  }
  std::string why;
  // The data files' own nesting limit (Platform::ParseJsonText).
  const auto json = Platform::JsonText::Parse(ReadFile(file), why, 256);
  if (!json) {
    err << "coverage: " << file.string() << ": " << why << "\n";
    return 1;
  }
  const fs::path game = request.game.empty() ? Beside("storygame") : request.game;
  if (!fs::is_regular_file(game)) {
    err << "coverage: no game at " << game.string() << " (give it with --game)\n";
    return 1;
  }
  std::error_code ec;
  fs::path work = request.work;
  const bool temporary = work.empty();
  if (temporary) {
    work = fs::temp_directory_path(ec) / ("storytool-coverage-" + std::to_string(getpid()));
    // Process IDs are reused, so a folder of this name may be left from an earlier run.
    fs::remove_all(work, ec);
  }
  fs::create_directories(work, ec);
  if (ec) {
    err << "coverage: cannot make " << work.string() << ": " << ec.message() << "\n";
    return 1;
  }

  Report report = Read(*json);
  for (int i = 0; i < request.runs; ++i) {
    // With seed 1 and 8 runs the seeds are 1 to 8. The seed also names the profile, transcript and
    // log, so the runs do not overwrite one another.
    const std::string seed = std::to_string(request.seed + static_cast<uint64_t>(i));
    const fs::path profile = work / ("run-" + seed);
    // A work folder given by the caller is kept between calls, so an old profile of the same seed
    // is removed before the game starts.
    fs::remove_all(profile, ec);
    const fs::path transcript = work / ("run-" + seed + ".txt");
    const int status = Spawn({game.string(), "--headless", "--autoplay", "--skip", "--pick", "random", "--steps",
                              "--seed", seed, "--profile", profile.string(), "--content", request.content.string()},
                             transcript, work / ("run-" + seed + ".log"));
    if (status < 0) {
      err << "coverage: could not run " << game.string() << "\n";
      return 1;
    }
    std::vector<std::string> lines;
    std::ifstream in(transcript);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Mark(report, lines);
    // Progress goes to err, which leaves out with nothing but the report.
    err << "coverage: run " << (i + 1) << " of " << request.runs << " (seed " << seed
        << "): " << (lines.empty() ? std::string("no output") : lines.back()) << "\n";
  }
  if (temporary) fs::remove_all(work, ec);
  // Printed before the check below, so the figures are there even when no run ended and the status
  // is 1.
  out << Text(report);
  if (report.endedRuns == 0) {
    err << "coverage: no run reached the end of the story\n";
    return 1;
  }
  return 0;
}

}  // namespace Tools
