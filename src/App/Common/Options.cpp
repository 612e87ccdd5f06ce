#include "App/Common/Options.h"

#include <charconv>
#include <system_error>

#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Backend/SystemInfo.h"
#include "Platform/Resources/Resources.h"

namespace App {

namespace fs = std::filesystem;

namespace {

std::optional<int> ParseDimension(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > 16384)
    return std::nullopt;
  return value;
}

bool IsPlainSceneName(const std::string& name) {
  return Platform::Resources::IsValidName(name, nullptr) && name.find('/') == std::string::npos;
}

}  // namespace

bool Options::Parse(std::span<const std::string> arguments, std::string& error) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.rfind("--", 0) != 0 && argument != "-h") {
      error = "unexpected argument \"" + argument + "\"";
      return false;
    }
    std::string name = argument;
    std::optional<std::string> inlineValue;
    if (size_t equals = argument.find('='); equals != std::string::npos) {
      name = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
    }

    if (name == "--help" || name == "-h" || name == "--headless" || name == "--autoplay" || name == "--skip") {
      if (inlineValue) {
        error = name + " takes no value";
        return false;
      }
      (name == "--headless" ? headless : name == "--autoplay" ? autoplay : name == "--skip" ? skip : help) = true;
      continue;
    }

    static const char* const kWithValue[] = {"--script", "--profile", "--content", "--scene", "--seed",
                                             "--clock", "--system-language", "--cloud-folder", "--size",
                                             "--frames"};
    bool known = false;
    for (const char* option : kWithValue) known = known || name == option;
    if (!known) {
      error = "unknown option \"" + name + "\"";
      return false;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      error = name + " needs a value";
      return false;
    }
    auto bad = [&](const std::string& wanted) {
      error = name + ": \"" + value + "\" is not " + wanted;
      return false;
    };
    if (value.empty()) {
      error = name + " needs a value";
      return false;
    }

    if (name == "--script") {
      script = value;
    } else if (name == "--profile") {
      profile = value;
    } else if (name == "--content") {
      content = value;
    } else if (name == "--scene") {
      if (!IsPlainSceneName(value)) return bad("a scene name");
      scene = value;
    } else if (name == "--seed") {
      uint64_t number = 0;
      auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (failed != std::errc() || end != value.data() + value.size()) return bad("a whole number, 0 or more");
      seed = number;
    } else if (name == "--clock") {
      clock = Platform::ScriptRunner::ParseMoment(value);
      if (!clock) return bad("a local date and time such as 2026-12-22T10:00:00");
    } else if (name == "--system-language") {
      systemLanguage = value;
    } else if (name == "--cloud-folder") {
      cloudFolder = value;
    } else if (name == "--size") {
      size_t x = value.find('x');
      std::optional<int> width = x == std::string::npos ? std::nullopt : ParseDimension(std::string_view(value).substr(0, x));
      std::optional<int> height = x == std::string::npos ? std::nullopt : ParseDimension(std::string_view(value).substr(x + 1));
      if (!width || !height) return bad("WIDTHxHEIGHT in pixels, such as 540x960");
      size = {*width, *height};
    } else if (name == "--frames") {
      frames = Platform::ScriptRunner::ParseCount(value);
      if (!frames) return bad("a frame count (a whole number, 0 or more)");
    }
  }
  if (script && autoplay) {
    error = "--autoplay plays the game by itself; it does not take a --script";
    return false;
  }
  if (skip && !autoplay) {
    error = "--skip is for --autoplay runs";
    return false;
  }
  if (script && frames) {
    error = "--frames is for runs without a script; end the script with \"frames N\" and \"quit\" instead";
    return false;
  }
  return true;
}

bool Options::Resolve(std::string& error) {
  std::error_code ec;
  if (profile.empty()) {
    profile = Platform::SystemInfo::UserDataFolder();
    if (profile.empty()) {
      error = "there is no user data folder on this system; give one with --profile DIR";
      return false;
    }
  }
  fs::create_directories(profile, ec);
  if (ec || !fs::is_directory(profile)) {
    error = "cannot use the profile folder " + profile.string() + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  profile = fs::absolute(profile, ec);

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
    for (fs::path candidate : {executable / ".." / "share" / "storygame" / "content", executable / "content"}) {
      if (fs::is_regular_file(candidate / "game.json", ec)) return candidate.lexically_normal();
    }
  }
  return fs::path(STORYGAME_SOURCE_DIR) / "content";
}

std::string Options::Usage() {
  return R"(Usage: storygame [options]

  --headless              run without a window or sound device (fixed 1/60 s frames)
  --script FILE           drive the game with an automation script (docs/automation.md)
  --frames N              without a script: quit normally after N frames (with --autoplay: at most N)
  --autoplay              the game plays itself and prints a transcript of the story
  --skip                  with --autoplay: every animation and wait finishes at once
  --profile DIR           the player's data folder (default: the user data folder)
  --content DIR           the game content (default: installed beside the game, else the source tree)
  --scene NAME            start in this scene instead of the first one
  --seed N                seed of the random numbers
  --clock ISO             start the wall clock at this local time, e.g. 2026-12-22T10:00:00
  --system-language NAME  the language the device reports, e.g. Russian
  --cloud-folder DIR      the folder that holds cloud saved games
  --size WxH              window size in pixels (default 540x960)
  --help                  show this text

Exit status: 0 normal quit (with --autoplay: the story ran to its end), 1 a script command
failed (with --autoplay: stuck), 2 bad options or script.
)";
}

}  // namespace App
