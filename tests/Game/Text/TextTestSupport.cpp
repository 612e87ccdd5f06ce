/*
 * Runs an engine over a temporary content folder and lets a test set what its strings depend on,
 * namely the table files and the language and character in the save record.
 */
#include "TextTestSupport.h"

#include <algorithm>

#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"

namespace TextTest {

TextRun::TextRun() {
  std::filesystem::create_directories(content_.Resource("Text"));
  Start();
}

TextRun::~TextRun() { engine_.reset(); }

void TextRun::Start() {
  Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);
  engine_ = std::make_unique<Platform::Engine>();
  Platform::Resources::Get().SetContentRoot(content_.Root());
  engine_->Scenes().CreateScene("Test");
}

void TextRun::Restart() {
  // The old engine has to be gone before Start makes the next one; assigning the new one directly
  // would have both alive for a moment.
  engine_.reset();
  Start();
}

void TextRun::WriteResource(std::string_view name, std::string_view text) {
  content_.WriteResource(std::string(name) + ".txt", text);
  // Without this a table that was already read could be served from the cache after its file was
  // rewritten.
  Platform::Resources::Get().ClearCache();
}

void TextRun::Choose(std::string language, std::string character) {
  Persistence::SaveData& record = Persistence::SaveManager::SaveData();
  record.language = std::move(language);
  const auto& names = Persistence::SaveManager::Instance().CharacterNames;
  auto found = std::find(names.begin(), names.end(), character);
  // An unknown name stands for a broken record: an index out of range.
  record.currentCharacterID = found == names.end() ? 99 : static_cast<int>(found - names.begin());
}

}  // namespace TextTest
