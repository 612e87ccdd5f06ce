/*
 * Reads storytool's command line and hands one filled request to the matching job in Tools. Each
 * Define function adds a subcommand whose handlers write into a request owned by Main, and most
 * return that subcommand so that Main can ask afterwards whether it was given. The save command is
 * nested one level deeper, so DefineSave fills a list that pairs each inner command with its
 * action. All definitions have to be in place before the parse, and the requests are read only
 * after it succeeds.
 */
#include "App/Tool/StoryTool.h"

#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "App/Common/CommandLine.h"
#include "Persistence/SaveStore.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "Tools/ContentLint.h"
#include "Tools/SaveRecordTool.h"
#include "Tools/StoryCoverage.h"
#include "Tools/StoryGenerateTool.h"
#include "Tools/StoryGraph.h"

namespace App {

namespace {

// Matches the "2 wrong command line" that the commands' help texts promise; the jobs' own results
// are 0 and 1.
constexpr int kExitUsage = 2;

// Builds a handler that stores the text only if it is a valid resource name, and otherwise puts
// the reason into the expected-value message. The handler keeps a reference to `target`, which
// must therefore outlive the parse.
CommandLine::Apply ResourceName(std::string& target) {
  return [&target](const std::string& text, std::string& wanted) {
    std::string why;
    if (!Platform::Resources::IsValidName(text, &why)) {
      wanted = "a resource name (" + why + ")";
      return false;
    }
    target = text;
    return true;
  };
}

// The requests of the three jobs, filled in by the parse.
struct Requests {
  Tools::StoryGenerateTool::Request generate;
  std::filesystem::path lintContent;
  bool lintAccept = false;
  Tools::SaveRecordTool::Request save;
  Tools::StoryGraph::Request graph;
  Tools::StoryCoverage::Request coverage;
};

// Options with a default in their help text leave out the trailing `true` that the others pass;
// keep the two in step when adding one.
CLI::App& DefineGenerate(CommandLine& line, Tools::StoryGenerateTool::Request& r) {
  CLI::App& generate =
      line.Command(line.Root(), "generate", "turn a character's screenplay into its story template",
                   "Writes DIR/Resources/RESOURCE.prefab.json: one chapter per --chapter, generated from\n"
                   "Text/Strings_NAME_LANG (keys STARTKEY up to, not including, ENDKEY; empty ENDKEY: to the end).\n"
                   "Exit status: 0 written, 1 failed, 2 wrong command line. See docs/generator.md.");
  line.Value(generate, "--content", "DIR", "the content folder to read and write", CommandLine::Store(r.content), true);
  line.Value(generate, "--character", "NAME", "the playable character (CHLOE, PARRY, OLIVIA, TYLER)",
             CommandLine::Store(r.character), true);
  line.Value(
      generate, "--language", "LANG", "the screenplay's language: ru or en",
      [&r](const std::string& text, std::string& wanted) {
        wanted = "ru or en";
        if (text != "ru" && text != "en") return false;
        r.language = text;
        return true;
      },
      true);
  line.Repeated(
      generate, "--chapter", "ID=STARTKEY:ENDKEY", "a chapter and its keys (as many as wanted)",
      [&r](const std::string& text, std::string& wanted) {
        // ParseChapter receives `wanted` itself, so it can explain a bad chapter. Good ones are
        // appended, which keeps the chapters in command line order.
        auto chapter = Tools::StoryGenerateTool::ParseChapter(text, wanted);
        if (chapter) r.chapters.push_back(*chapter);
        return chapter.has_value();
      },
      true);
  line.Value(generate, "--out", "RESOURCE", "the story template to write, e.g. CharactersLogic/CHLOE",
             ResourceName(r.out), true);
  line.Value(generate, "--templates", "RESOURCE", "the step templates (default Generator/StepTemplates)",
             ResourceName(r.templates));
  line.Flag(generate, "--split", "each chapter's steps in a template of their own, built when the story reaches it",
            r.split);
  line.Flag(generate, "--verbose", "also print the generator's progress lines", r.verbose);
  return generate;
}

// Takes two plain references instead of a request struct because ContentLint::Run receives the
// folder and the accept flag as separate arguments.
CLI::App& DefineLint(CommandLine& line, std::filesystem::path& content, bool& accept) {
  CLI::App& lint =
      line.Command(line.Root(), "lint", "check the content: string tables, keys in both languages, references",
                   "Checks string tables, keys in both languages, scene and template loading and references,\n"
                   "speakers' figures and background objects. Exit status: 0 clean, 1 errors, 2 wrong command line.");
  line.Value(lint, "--content", "DIR", "the content folder to check", CommandLine::Store(content), true);
  line.Flag(lint, "--accept",
            "first record both languages' texts as agreeing (Resources/Text/Translations.json); later "
            "lints warn of a key whose text changed in one language only",
            accept);
  return lint;
}

CLI::App& DefineGraph(CommandLine& line, Tools::StoryGraph::Request& r) {
  CLI::App& graph =
      line.Command(line.Root(), "graph", "draw a character's story as a map (SVG)",
                   "Reads DIR/Resources/CharactersLogic/NAME.prefab.json and draws its chapters, choices\n"
                   "(paid options marked), splitters and the flags they read, places, the messenger,\n"
                   "mini-games and scenes. Exit status: 0 written, 1 failed, 2 wrong command line.");
  line.Value(graph, "--content", "DIR", "the content folder to read", CommandLine::Store(r.content), true);
  // Checked as a resource name because it becomes part of the path
  // Resources/CharactersLogic/NAME.prefab.json.
  line.Value(graph, "--character", "NAME", "the playable character (CHLOE, PARRY, OLIVIA, TYLER)",
             ResourceName(r.character), true);
  line.Value(graph, "--out", "FILE", "the SVG file to write", CommandLine::Store(r.out), true);
  line.Value(graph, "--language", "LANG", "the language of the titles and options: en (default) or ru",
             [&r](const std::string& text, std::string& wanted) {
               wanted = "ru or en";
               if (text != "ru" && text != "en") return false;
               r.language = text;
               return true;
             });
  return graph;
}

CLI::App& DefineCoverage(CommandLine& line, Tools::StoryCoverage::Request& r) {
  CLI::App& coverage =
      line.Command(line.Root(), "coverage", "play a story many times at random and list what no run reached",
                   "Runs storygame --autoplay --skip --pick random --steps RUNS times (seeds SEED, SEED+1...)\n"
                   "over DIR and lists the steps of NAME's story and the options no run reached.\n"
                   "Exit status: 0 measured, 1 failed or no run reached the end, 2 wrong command line.");
  line.Value(coverage, "--content", "DIR", "the content folder to play", CommandLine::Store(r.content), true);
  line.Value(coverage, "--character", "NAME", "the playable character whose story is measured",
             ResourceName(r.character), true);
  // `runs` changes only after every check has passed, so a refused value leaves the request as it
  // was.
  line.Value(coverage, "--runs", "N", "how many runs (default 8)", [&r](const std::string& text, std::string& wanted) {
    wanted = "a whole number from 1 to 1000";
    size_t end = 0;
    int value = 0;
    // stoi throws both for text without a number and for one too large for an int; either way the
    // value is simply refused.
    try {
      value = std::stoi(text, &end);
    } catch (const std::exception&) {
      return false;
    }
    // stoi stops quietly at the first character it cannot use: "8x" gives 8 with `end` = 1, and
    // the comparison with the length 2 refuses it.
    if (end != text.size() || value < 1 || value > 1000) return false;
    r.runs = value;
    return true;
  });
  line.Value(coverage, "--seed", "N", "the first run's seed (default 1)",
             [&r](const std::string& text, std::string& wanted) {
               wanted = "a whole number, 0 or more";
               // Digits only, because stoull would accept "-1" and wrap it to a huge number. At
               // most 18 digits, because the largest such number, just under 10^18, fits in 64
               // bits, so the stoull below cannot throw.
               if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18)
                 return false;
               r.seed = std::stoull(text);
               return true;
             });
  line.Value(coverage, "--game", "FILE", "the storygame to run (default: the one beside storytool)",
             CommandLine::Store(r.game));
  return coverage;
}

using SaveAction = Tools::SaveRecordTool::Action;

// Fills `actions` with each action's subcommand.
void DefineSave(CommandLine& line, Tools::SaveRecordTool::Request& r,
                std::vector<std::pair<const CLI::App*, SaveAction>>& actions) {
  using Action = SaveAction;
  CLI::App& save =
      line.Command(line.Root(), "save", "show, export or import a profile's stored save record",
                   "DIR is a profile folder (its prefs.sqlite3); NAME a debug slot (SaveData_NAME).\n"
                   "Exit status: 0 done, 1 refused or failed, 2 wrong command line. See docs/save-record.md.");
  // The command by itself names no action, so one of the three inner commands has to follow it.
  line.RequireCommand(save);
  struct Kind {
    const char* name;
    const char* description;
    Action action;
  };
  // The three commands share one request: whichever is given writes the same profile and slot
  // fields, and the action is settled later in Main.
  for (const Kind& kind :
       {Kind{"show", "the stored record as the game reads it, pretty-printed", Action::Show},
        Kind{"export", "the stored text exactly as stored", Action::Export},
        Kind{"import", "store FILE as the record (refused unless it is a valid record)", Action::Import}}) {
    CLI::App& command = line.Command(save, kind.name, kind.description);
    // Main looks the action up through this pointer once the parse has shown which command was
    // given.
    actions.emplace_back(&command, kind.action);
    // Only an import reads a record from outside, so the other two commands take no FILE.
    if (kind.action == Action::Import)
      line.Positional(command, "FILE", "the record to store (JSON)", CommandLine::Store(r.file), true);
    line.Value(command, "--profile", "DIR", "the profile folder", CommandLine::Store(r.profile), true);
    // The action is captured by value because `kind` is gone by the time the handler runs; `r`
    // belongs to the caller and may be held by reference.
    line.Value(command, "--slot", "NAME", "a debug slot instead of the record itself",
               [&r, action = kind.action](const std::string& text, std::string& wanted) {
                 // Reading the game's own copies is fine (and how one looks into them).
                 if (action == Action::Import && Persistence::SaveStore::IsReservedSlot(text)) {
                   wanted = "a slot of one's own (the name is reserved for the game's own copies)";
                   return false;
                 }
                 r.slot = text;
                 return true;
               });
  }
}

}  // namespace

// Help goes to `out` with status 0 and a wrong command line to `err` with status 2; in both cases
// no job runs. Otherwise the chosen job's result is the exit status.
int StoryTool::Main(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  // Declared before `line`, so it is destroyed after it: the handlers kept there refer to these
  // fields.
  Requests requests;
  CommandLine line("storytool", "The authoring tool of the story game.", "storytool COMMAND --help says more.");
  line.RequireCommand(line.Root());
  CLI::App& generate = DefineGenerate(line, requests.generate);
  CLI::App& lint = DefineLint(line, requests.lintContent, requests.lintAccept);
  CLI::App& graph = DefineGraph(line, requests.graph);
  CLI::App& coverage = DefineCoverage(line, requests.coverage);
  std::vector<std::pair<const CLI::App*, SaveAction>> saveActions;
  DefineSave(line, requests.save, saveActions);
  switch (line.Parse(arguments)) {
    case CommandLine::Outcome::Help:
      out << line.HelpText();
      return 0;
    case CommandLine::Outcome::Wrong:
      err << line.ErrorText();
      return kExitUsage;
    case CommandLine::Outcome::Run:
      break;
  }
  // Each test returns at once, and save is what remains when none of the four matches, which
  // relies on the root requiring a command.
  if (CommandLine::Given(generate)) return Tools::StoryGenerateTool::Run(requests.generate, out, err);
  if (CommandLine::Given(graph)) return Tools::StoryGraph::Run(requests.graph, out, err);
  if (CommandLine::Given(coverage)) return Tools::StoryCoverage::Run(requests.coverage, out, err);
  if (CommandLine::Given(lint)) return Tools::ContentLint::Run(requests.lintContent, out, requests.lintAccept);
  // For `storytool save import` the entry of the import command matches and sets Action::Import
  // before the request is run.
  for (const auto& [command, action] : saveActions)
    if (CommandLine::Given(*command)) requests.save.action = action;
  return Tools::SaveRecordTool::Run(requests.save, out, err);
}

}  // namespace App
