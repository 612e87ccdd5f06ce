/*
 * Answers questions about the device from the environment (locale), SDL (folders) and uname
 * (machine and system). The two values the app can override, the language and the persistent data
 * folder, live in the SystemInfo service of the current Engine, so reading or setting them needs
 * an engine; the other functions do without one. An unset language is worked out afresh on each
 * call, while the data folder is kept once found.
 */
#include "Platform/Backend/SystemInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace Platform {

namespace {
// ISO 639-1 codes to the names the game uses for languages.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},
    {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},   {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sr", "Serbian"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"zh", "Chinese"},
};
}  // namespace

std::string SystemInfo::Language() {
  const auto& chosen = Engine::Current().Service<SystemInfo>().language_;
  return chosen ? *chosen : LanguageFromLocale(LocaleName());
}

void SystemInfo::SetLanguage(std::optional<std::string> name) {
  Engine::Current().Service<SystemInfo>().language_ = std::move(name);
}

std::string SystemInfo::LanguageFromLocale(std::string_view locale) {
  // Cuts at the first separator: "pt_BR.UTF-8" gives "pt", and "de" has none, so end is npos and
  // the whole text is taken. "C" becomes "c", matches no entry and ends up as English.
  size_t end = locale.find_first_of("_.@-");
  std::string code(locale.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [iso, name] : kLanguages)
    if (code == iso) return std::string(name);
  return "English";
}

std::string SystemInfo::LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to nothing counts as unset, so an empty LC_ALL still lets LANG decide.
    if (value && *value) return value;
  }
  return {};
}

namespace {
// SDL hands out folders with a trailing separator and wants them freed.
std::filesystem::path TakeSdlFolder(char* text) {
  if (!text) return {};
  std::string folder(text);
  // The text has to be copied before it is freed. The loop below stops at one character, so the
  // root "/" stays a path.
  SDL_free(text);
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}
}  // namespace

std::filesystem::path SystemInfo::ExecutableFolder() { return TakeSdlFolder(SDL_GetBasePath()); }

std::filesystem::path SystemInfo::UserDataFolder() { return TakeSdlFolder(SDL_GetPrefPath("", "storygame")); }

std::filesystem::path SystemInfo::PersistentDataFolder() {
  SystemInfo& self = Engine::Current().Service<SystemInfo>();
  // Empty means "not set": setting an empty path brings the default back, and if SDL finds no
  // folder the next call asks again.
  if (self.persistentDataFolder_.empty()) self.persistentDataFolder_ = UserDataFolder();
  return self.persistentDataFolder_;
}

void SystemInfo::SetPersistentDataFolder(std::filesystem::path folder) {
  Engine::Current().Service<SystemInfo>().persistentDataFolder_ = std::move(folder);
}

std::string SystemInfo::DeviceModel() {
  utsname name{};
  if (uname(&name) != 0 || name.machine[0] == 0) return "unknown";
  return name.machine;
}

std::string SystemInfo::OperatingSystem() {
  utsname name{};
  // A failed uname or an empty system name falls back to SDL's platform name, without a release.
  if (uname(&name) != 0 || name.sysname[0] == 0) return SDL_GetPlatform();
  return std::string(name.sysname) + " " + name.release;
}

}  // namespace Platform
