#pragma once
// The version text of the game, as the store would show it ("1.4", "1.4d").
// It comes from the "version" key of content/game.json, read once per run;
// a run may set it instead (tests, tools). No version is an empty text.
#include <string>

#include "Platform/Core/Singleton.h"

namespace SceneFlow {

class ApplicationVersion {
 public:
  static const std::string& Text();
  // Replaces the version for the rest of this run.
  static void Set(std::string version);
  // A development build: the version text ends with "d".
  static bool IsDevelopment(const std::string& version);

 private:
  friend class Platform::Singleton<ApplicationVersion>;
  ApplicationVersion() = default;
  static ApplicationVersion& Get();

  std::string version_;
  bool known_ = false;
};

}  // namespace SceneFlow
