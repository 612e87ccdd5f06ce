#pragma once
// What the device tells the game about itself: its language and the folders
// the game may use. The language is per run (the app sets what
// --system-language says at every start); without it, the OS locale decides.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Engine.h"

namespace Platform {

class SystemInfo : public EngineService {
 public:
  // The device language by its English name: "Russian", "English", ...
  static std::string Language();
  // What the device reports from now on in this run; nullopt: the OS locale.
  static void SetLanguage(std::optional<std::string> name);

  // "ru_RU.UTF-8" -> "Russian"; "C", empty or unknown -> "English".
  static std::string LanguageFromLocale(std::string_view locale);
  // The locale the OS gives for messages (LC_ALL, LC_MESSAGES, then LANG).
  static std::string LocaleName();

  // The folder holding the executable; empty when the platform cannot tell.
  static std::filesystem::path ExecutableFolder();
  // The per-user folder for the game's data, created when missing; empty when
  // the platform has none.
  static std::filesystem::path UserDataFolder();

  // The folder this run keeps the player's data in (the profile: --profile,
  // else the user data folder). The app sets it at every start; a run that
  // never did (tests, tools) gets UserDataFolder().
  static std::filesystem::path PersistentDataFolder();
  static void SetPersistentDataFolder(std::filesystem::path folder);

  // For the feedback mail: the machine ("x86_64", a phone's model where the
  // platform tells it) and the operating system with its release
  // ("Linux 6.1.0"); "unknown" when the platform does not say.
  static std::string DeviceModel();
  static std::string OperatingSystem();

 private:
  std::optional<std::string> language_;
  std::filesystem::path persistentDataFolder_;
};

}  // namespace Platform
