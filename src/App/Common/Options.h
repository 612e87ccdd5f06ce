#pragma once
// The command line of storygame (see Usage() and docs/automation.md).
// Parse() only reads the text; Resolve() then fills in the default folders
// and checks them against the disk.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Backend/Backend.h"
#include "Platform/Time/Clock.h"

namespace App {

class Options {
 public:
  bool help = false;
  bool headless = false;
  // The game plays itself and prints a transcript (docs/automation.md).
  bool autoplay = false;
  // With --autoplay: every animation and wait finishes at once.
  bool skip = false;
  // With --autoplay: options and chat answers at random (by --seed) among
  // the affordable ones, and each story step printed as it starts; the
  // coverage runs of `storytool coverage` use both.
  bool randomPicks = false;
  bool traceSteps = false;
  // Every store of a save record is reported on stdout, before its commit
  // and after it (docs/automation.md); crash tests tell from it what a kill
  // may have left.
  bool saveReport = false;
  std::optional<std::filesystem::path> script;
  std::filesystem::path profile;  // empty until Resolve(): the user data folder
  std::filesystem::path content;  // empty until Resolve(): DefaultContent()
  std::optional<std::string> scene;
  std::optional<uint64_t> seed;
  std::optional<Platform::LocalTime> clock;
  std::optional<std::string> systemLanguage;
  std::optional<std::filesystem::path> cloudFolder;
  // Replace the internet probes' URLs of content/game.json (for tests against
  // a local server): one URL serves both probes, a second one probe 2.
  std::vector<std::string> probeUrls;
  Platform::ScreenSize size;
  // Without a script: quit normally after this many frames (with --autoplay:
  // the most frames it may take).
  std::optional<int64_t> frames;

  // The arguments after the program name. False, with `error` saying which
  // argument is wrong and why, for an unknown option or a bad value.
  bool Parse(std::span<const std::string> arguments, std::string& error);
  // Fills in the default folders, creates the profile folder, checks the
  // content folder and the start scene. False with `error` when one is unusable.
  bool Resolve(std::string& error);

  static std::string Usage();
  // The content installed beside the executable (../share/storygame/content
  // or ./content), else the source tree's.
  static std::filesystem::path DefaultContent();
};

}  // namespace App
