#pragma once
// The game's one access point to texts: the base table of the current
// language and the table of the current playable character. A lookup tries
// the character table, then the base table, then gives the visible text
// NO STRING "key" (a missing key shows on screen, it does not crash).
//
// The tables belong to the run (a Platform::Singleton), so a restart that
// makes a new engine starts from unloaded tables, like a new process. Both load on
// the first use of any operation, with the language and character the save
// record holds at that moment.
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Singleton.h"
#include "Text/SimpleKeyValueDataFile.h"

namespace Text {

class GameStrings {
 public:
  static constexpr std::string_view resourceName = "Text/Strings";
  static constexpr std::string_view resourceExtension = ".txt";
  static constexpr std::string_view noStringFormat = "NO STRING \"{0}\"";

  static std::string GetString(std::string_view key);
  static bool HasString(std::string_view key);
  static std::string GetBaseStrings(std::string_view key);
  static std::string GetCharacterStrings(std::string_view key);

  // Reload for the current language (and main character).
  static void LoadBaseStrings();
  static void LoadCharacterStrings();

  // Keys of the character table's resource from `startKey` up to `endKey`,
  // marker lines included (the story generator's input).
  static std::vector<std::string> GetSegmentKeys(std::string_view startKey, std::string_view endKey);
  // In memory, in the character table.
  static void SetString(std::string_view key, std::string_view value);
  static int GetNextKey();

  static void DumpInfo() {}
  static void SaveData() {}

  // The resource names for a language and a character.
  static std::string BaseResourceName(std::string_view language);
  static std::string CharacterResourceName(std::string_view characterName, std::string_view language);

  // The loaded tables (loading them first if needed).
  static const SimpleKeyValueDataFile& baseStrings();
  static const SimpleKeyValueDataFile& characterStrings();

 private:
  friend class Platform::Singleton<GameStrings>;
  GameStrings() = default;
  static GameStrings& Loaded();
  void LoadBase();
  void LoadCharacter();

  SimpleKeyValueDataFile base_;
  SimpleKeyValueDataFile character_;
};

}  // namespace Text
