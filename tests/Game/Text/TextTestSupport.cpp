#include "TextTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "Platform/Resources/Resources.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"

namespace TextTest {

TextRun::TextRun() {
  std::string pattern = (std::filesystem::temp_directory_path() / "text-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  root_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "text-test";
  std::filesystem::create_directories(root_ / "Resources" / "Text");
  Start();
}

TextRun::~TextRun() {
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TextRun::Start() {
  Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);
  engine_ = std::make_unique<Platform::Engine>();
  Platform::Resources::Get().SetContentRoot(root_);
  engine_->Scenes().CreateScene("Test");
}

void TextRun::Restart() {
  engine_.reset();
  Start();
}

void TextRun::WriteResource(std::string_view name, std::string_view text) {
  std::filesystem::path file = root_ / "Resources" / (std::string(name) + ".txt");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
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
