#pragma once
// Where the text code reads the player's language and main character: the
// save record. Kept in one place so the tables and the language switches
// agree on it.
#include <string>

#include "Platform/Core/Engine.h"

namespace Text {

class SaveRecordAccess : public Platform::EngineService {
 public:
  // The two-letter code, "ru" or "en".
  static std::string Language();
  // "CHLOE", "PARRY", "OLIVIA" or "TYLER".
  static std::string MainCharacterName();

  // Until the save record is wired in: the values the run uses.
  static void Set(std::string language, std::string characterName);

 private:
  std::string language_ = "ru";
  std::string characterName_ = "CHLOE";
};

}  // namespace Text
