#pragma once
// content/game.json: settings of the game as a whole.
//   { "firstScene": "Start", "version": "0.1.0",
//     "internetProbes": [ { "url": "https://...", "marker": "text the page holds" }, ... ] }
// A missing or broken file is logged and the defaults are used; a broken
// probe entry is logged and left out.
#include <filesystem>
#include <string>
#include <vector>

#include "SceneFlow/InternetConnection.h"

namespace App {

class GameConfig {
 public:
  static constexpr const char* kFileName = "game.json";

  std::string firstScene = "Start";
  // At most two: probe 1, then probe 2 on another host.
  std::vector<SceneFlow::InternetProbe> internetProbes;

  static GameConfig Load(const std::filesystem::path& contentRoot);
};

}  // namespace App
