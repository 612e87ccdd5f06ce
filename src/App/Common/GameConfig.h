#pragma once
// content/game.json: settings of the game as a whole.
//   { "firstScene": "Start", "version": "0.1.0" }
// A missing or broken file is logged and the defaults are used.
#include <filesystem>
#include <string>

namespace App {

class GameConfig {
 public:
  static constexpr const char* kFileName = "game.json";

  std::string firstScene = "Start";

  static GameConfig Load(const std::filesystem::path& contentRoot);
};

}  // namespace App
