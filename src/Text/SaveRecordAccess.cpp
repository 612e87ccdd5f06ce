/*
 * Keeps language and character name in a service of the current engine: Set replaces both
 * together, and later reads under that engine return copies of them.
 */
#include "Text/SaveRecordAccess.h"

namespace Text {

std::string SaveRecordAccess::Language() { return Platform::Engine::Current().Service<SaveRecordAccess>().language_; }

std::string SaveRecordAccess::MainCharacterName() {
  return Platform::Engine::Current().Service<SaveRecordAccess>().characterName_;
}

void SaveRecordAccess::Set(std::string language, std::string characterName) {
  auto& self = Platform::Engine::Current().Service<SaveRecordAccess>();
  self.language_ = std::move(language);
  self.characterName_ = std::move(characterName);
}

}  // namespace Text
