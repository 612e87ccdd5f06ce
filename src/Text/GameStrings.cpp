#include "Text/GameStrings.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"

namespace Text {

namespace {
// Language codes and character names become parts of resource names: only
// letters, digits, "_" and "-" are taken, so an edited save record cannot
// point the loader anywhere else.
bool IsNamePart(std::string_view part) {
  if (part.empty()) return false;
  for (char c : part) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string NoString(std::string_view key) { return Platform::Format(GameStrings::noStringFormat, key); }

bool HasBaseTable(const std::string& language) {
  return IsNamePart(language) &&
         Platform::Resources::Get().Exists<Platform::TextAsset>(GameStrings::BaseResourceName(language));
}

// The record's language when it has a base table; else the device's, then
// English. A language that names no table (an edited or foreign record)
// would leave every label a missing-key marker on every start; the record
// takes the language used, so the options and the next save agree with it.
std::string SettledLanguage() {
  std::string language = Persistence::SaveManager::GetLanguage();
  if (HasBaseTable(language)) return language;
  for (const std::string& candidate : {Persistence::SaveManager::DeviceLanguage(), std::string("en")}) {
    if (candidate == language || !HasBaseTable(candidate)) continue;
    Platform::Log::Warning("GameStrings: the language \"{0}\" of the save record names no string table; using \"{1}\"",
                           language, candidate);
    Persistence::SaveManager::SaveData().language = candidate;
    return candidate;
  }
  return language;  // nothing better: the loads say what is missing
}
}  // namespace

std::string GameStrings::BaseResourceName(std::string_view language) {
  return std::string(resourceName) + "_" + std::string(language);
}

std::string GameStrings::CharacterResourceName(std::string_view characterName, std::string_view language) {
  return std::string(resourceName) + "_" + std::string(characterName) + "_" + std::string(language);
}

GameStrings& GameStrings::Loaded() {
  if (GameStrings* loaded = Platform::Singleton<GameStrings>::Find()) return *loaded;
  // Published first: a lookup from inside the load (a log sink, say) must not
  // start a second load.
  GameStrings& self = Platform::Singleton<GameStrings>::Instance();
  self.LoadBase();
  self.LoadCharacter();
  return self;
}

void GameStrings::LoadBase() {
  std::string language = SettledLanguage();
  if (!IsNamePart(language)) {
    base_.Clear();
    Platform::Log::Error("GameStrings: the language \"{0}\" cannot name a string table; the base table stays empty.",
                         language);
    return;
  }
  base_.LoadFromResource(BaseResourceName(language));
}

void GameStrings::LoadCharacter() {
  std::string language = SettledLanguage();
  std::string character = Persistence::SaveManager::GetMainCharacterName();
  if (!IsNamePart(language) || !IsNamePart(character)) {
    character_.Clear();
    Platform::Log::Error(
        "GameStrings: the character \"{0}\" and language \"{1}\" cannot name a string table; the character table "
        "stays empty.",
        character, language);
    return;
  }
  character_.LoadFromResource(CharacterResourceName(character, language));
}

std::string GameStrings::GetString(std::string_view key) {
  GameStrings& self = Loaded();
  if (const std::string* value = self.character_.Find(key)) return *value;
  if (const std::string* value = self.base_.Find(key)) return *value;
  return NoString(key);
}

bool GameStrings::HasString(std::string_view key) {
  GameStrings& self = Loaded();
  return self.character_.HasString(key) || self.base_.HasString(key);
}

std::string GameStrings::GetBaseStrings(std::string_view key) {
  if (const std::string* value = Loaded().base_.Find(key)) return *value;
  return NoString(key);
}

std::string GameStrings::GetCharacterStrings(std::string_view key) {
  if (const std::string* value = Loaded().character_.Find(key)) return *value;
  return NoString(key);
}

void GameStrings::LoadBaseStrings() {
  // The first use loads both, already for the current language.
  if (GameStrings* loaded = Platform::Singleton<GameStrings>::Find())
    loaded->LoadBase();
  else
    Loaded();
}

void GameStrings::LoadCharacterStrings() {
  if (GameStrings* loaded = Platform::Singleton<GameStrings>::Find())
    loaded->LoadCharacter();
  else
    Loaded();
}

std::vector<std::string> GameStrings::GetSegmentKeys(std::string_view startKey, std::string_view endKey) {
  GameStrings& self = Loaded();
  const std::string& name = self.character_.ResourceName();
  if (name.empty()) {
    Platform::Log::Error("GameStrings: no character table to list keys from.");
    return {};
  }
  return self.character_.GetSegmentKeys(name, startKey, endKey);
}

void GameStrings::SetString(std::string_view key, std::string_view value) { Loaded().character_.SetString(key, value); }

int GameStrings::GetNextKey() { return Loaded().character_.GetNextKey(); }

const SimpleKeyValueDataFile& GameStrings::baseStrings() { return Loaded().base_; }
const SimpleKeyValueDataFile& GameStrings::characterStrings() { return Loaded().character_; }

}  // namespace Text
