/*
 * Turns the game's arguments into an Options object in two stages. Define ties each option to a
 * field, Parse runs those handlers and then refuses combinations that no single handler can see,
 * and Resolve fills in empty folders and checks the result on disk. Resolve comes second because
 * it reads the profile, content and scene that Parse may have set. Usage feeds the same Define a
 * throwaway object, so the help text and the accepted options come from one list.
 */
#include "App/Common/Options.h"

#include <charconv>
#include <system_error>

#include "App/Common/CommandLine.h"
#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Backend/SystemInfo.h"
#include "Platform/Resources/Resources.h"

namespace App {

namespace fs = std::filesystem;

namespace {

// from_chars skips no blanks and stops at the first character that is not a digit, so the end
// check refuses "540px" and the error code catches an overflow. A minus sign does parse, and the
// lower bound then refuses it.
std::optional<int> ParseDimension(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > 16384)
    return std::nullopt;
  return value;
}

// The slash is refused on top of the resource name rules because Resolve puts the name straight
// into Scenes/NAME.scene.json; with a slash it would point into a subfolder.
bool IsPlainSceneName(const std::string& name) {
  return Platform::Resources::IsValidName(name, nullptr) && name.find('/') == std::string::npos;
}

// The options of storygame, read into `o`.
void Define(CommandLine& line, Options& o) {
  // The handlers below capture `o` by reference and run only during the parse, so the Options
  // object has to live until that is over.
  CLI::App& root = line.Root();
  line.Flag(root, "--headless", "run without a window or sound device (fixed 1/60 s frames)", o.headless);
  line.Value(root, "--script", "FILE", "drive the game with an automation script (docs/automation.md)",
             CommandLine::Store(o.script));
  line.Value(root, "--frames", "N", "without a script: quit normally after N frames (with --autoplay: at most N)",
             [&o](const std::string& text, std::string& wanted) {
               // A count that does not parse leaves `frames` empty, and that same emptiness is the
               // handler's failure result.
               o.frames = Platform::ScriptRunner::ParseCount(text);
               wanted = "a frame count (a whole number, 0 or more)";
               return o.frames.has_value();
             });
  line.Flag(root, "--autoplay", "the game plays itself and prints a transcript of the story", o.autoplay);
  line.Flag(root, "--skip", "with --autoplay: every animation and wait finishes at once", o.skip);
  line.Value(root, "--pick", "first|random",
             "with --autoplay: the option a choice takes: the first affordable one (default) or a random "
             "affordable one, by --seed",
             [&o](const std::string& text, std::string& wanted) {
               wanted = "first or random";
               if (text != "first" && text != "random") return false;
               o.randomPicks = text == "random";
               return true;
             });
  line.Flag(root, "--steps", "with --autoplay: print each story step as it starts (\"step: PATH\")", o.traceSteps);
  line.Flag(root, "--save-report", "print a line on stdout before and after each store of the save record",
            o.saveReport);
  line.Value(root, "--profile", "DIR", "the player's data folder (default: the user data folder)",
             CommandLine::Store(o.profile));
  line.Value(root, "--content", "DIR", "the game content (default: installed beside the game, else the source tree)",
             CommandLine::Store(o.content));
  line.Value(root, "--scene", "NAME", "start in this scene instead of the first one",
             [&o](const std::string& text, std::string& wanted) {
               wanted = "a scene name";
               if (!IsPlainSceneName(text)) return false;
               o.scene = text;
               return true;
             });
  line.Value(root, "--seed", "N", "seed of the random numbers", [&o](const std::string& text, std::string& wanted) {
    uint64_t number = 0;
    // For an unsigned target from_chars takes no minus sign, and it reports empty text and
    // overflow as errors. The end check adds the refusal of trailing text such as "12x".
    auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
    wanted = "a whole number, 0 or more";
    if (failed != std::errc() || end != text.data() + text.size()) return false;
    o.seed = number;
    return true;
  });
  line.Value(root, "--clock", "ISO", "start the wall clock at this local time, e.g. 2026-12-22T10:00:00",
             [&o](const std::string& text, std::string& wanted) {
               o.clock = Platform::ScriptRunner::ParseMoment(text);
               wanted = "a local date and time such as 2026-12-22T10:00:00";
               return o.clock.has_value();
             });
  line.Value(root, "--system-language", "NAME", "the language the device reports, e.g. Russian",
             CommandLine::Store(o.systemLanguage));
  line.Value(root, "--cloud-folder", "DIR", "the folder that holds cloud saved games",
             CommandLine::Store(o.cloudFolder));
  line.Repeated(root, "--probe-url", "URL",
                "the internet check asks this URL instead of the configured probes (once: both probes; twice: "
                "probe 1, then probe 2)",
                [&o](const std::string& text, std::string& wanted) {
                  wanted = "an http:// or https:// URL (at most two)";
                  // rfind with position 0 is a prefix test: it compares at the start only and does
                  // not search the rest of the text.
                  if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) return false;
                  // The order of the URLs carries meaning (first, then second probe), so a third
                  // one is refused instead of replacing an earlier one.
                  if (o.probeUrls.size() == 2) return false;
                  o.probeUrls.push_back(text);
                  return true;
                });
  line.Value(root, "--size", "WxH", "window size in pixels (default 540x960)",
             [&o](const std::string& text, std::string& wanted) {
               // Splits at the first x: "540x960" gives x = 3, then "540" and "960". In
               // "540x960x2" the second part is "960x2", which ParseDimension refuses. Without an
               // x both sides stay empty.
               const size_t x = text.find('x');
               const std::string_view view(text);
               std::optional<int> width = x == std::string::npos ? std::nullopt : ParseDimension(view.substr(0, x));
               std::optional<int> height = x == std::string::npos ? std::nullopt : ParseDimension(view.substr(x + 1));
               wanted = "WIDTHxHEIGHT in pixels, such as 540x960";
               // `size` is written only when both numbers are good, so a bad value never leaves
               // half a size behind.
               if (!width || !height) return false;
               o.size = {*width, *height};
               return true;
             });
}

constexpr const char* kDescription = "Plays the story game.";
constexpr const char* kFooter =
    "An option's value may follow it or be joined with =. See docs/automation.md.\n"
    "Exit status: 0 normal quit (with --autoplay: the story ran to its end), 1 a script command\n"
    "failed (with --autoplay: stuck), 2 bad options or script.";

}  // namespace

// A true result has two meanings: either `help` is set, and the combination checks below were not
// run, or the options are ready for Resolve.
bool Options::Parse(std::span<const std::string> arguments, std::string& error) {
  CommandLine line("storygame", kDescription, kFooter);
  Define(line, *this);
  switch (line.Parse(arguments)) {
    case CommandLine::Outcome::Help:
      help = true;
      return true;
    case CommandLine::Outcome::Wrong:
      error = line.Error();
      return false;
    case CommandLine::Outcome::Run:
      break;
  }
  if (script && autoplay) {
    error = "--autoplay plays the game by itself; it does not take a --script";
    return false;
  }
  // The message names one option only, in the order --skip, --pick, --steps: with both --skip and
  // --steps given it speaks of --skip.
  if ((skip || randomPicks || traceSteps) && !autoplay) {
    error = std::string(skip ? "--skip" : randomPicks ? "--pick" : "--steps") + " is for --autoplay runs";
    return false;
  }
  if (script && frames) {
    error = "--frames is for runs without a script; end the script with \"frames N\" and \"quit\" instead";
    return false;
  }
  return true;
}

// Stops at the first problem, in the order profile, content, scene. The scene check needs the
// content folder settled before it.
bool Options::Resolve(std::string& error) {
  std::error_code ec;
  if (profile.empty()) {
    profile = Platform::SystemInfo::UserDataFolder();
    if (profile.empty()) {
      error = "there is no user data folder on this system; give one with --profile DIR";
      return false;
    }
  }
  // A folder that already exists is no error here, so first and later runs take the same path.
  fs::create_directories(profile, ec);
  if (ec || !fs::is_directory(profile)) {
    error = "cannot use the profile folder " + profile.string() + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  // Made absolute so that a later change of the working directory does not move the folder.
  profile = fs::absolute(profile, ec);

  // Unlike the profile, the content folder is never created: a missing one is an error.
  if (content.empty()) content = DefaultContent();
  if (!fs::is_directory(content, ec)) {
    error = "the content folder " + content.string() + " does not exist";
    return false;
  }
  content = fs::absolute(content, ec);

  if (scene && !fs::is_regular_file(content / "Scenes" / (*scene + ".scene.json"), ec)) {
    error = "--scene: there is no scene \"" + *scene + "\" in " + (content / "Scenes").string();
    return false;
  }
  return true;
}

fs::path Options::DefaultContent() {
  fs::path executable = Platform::SystemInfo::ExecutableFolder();
  std::error_code ec;
  if (!executable.empty()) {
    // The installed layout is tried before a folder beside the executable. A candidate counts only
    // if it holds game.json, so an unrelated folder named content is passed over.
    for (const fs::path& candidate : {executable / ".." / "share" / "storygame" / "content", executable / "content"}) {
      // Removes the ".." by text alone: /usr/bin/../share/storygame/content becomes
      // /usr/share/storygame/content.
      if (fs::is_regular_file(candidate / "game.json", ec)) return candidate.lexically_normal();
    }
  }
  // The fallback is a path fixed at build time and is returned unchecked; Resolve tests that the
  // folder exists.
  return fs::path(STORYGAME_CONTENT_DIR);
}

std::string Options::Usage() {
  Options options;
  CommandLine line("storygame", kDescription, kFooter);
  Define(line, options);
  return line.Help();
}

}  // namespace App
