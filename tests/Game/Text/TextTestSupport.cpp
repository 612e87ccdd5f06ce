#include "TextTestSupport.h"

#include <cstdlib>
#include <fstream>

#include "Platform/Resources/Resources.h"
#include "Text/SaveRecordAccess.h"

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
  Text::SaveRecordAccess::Set(std::move(language), std::move(character));
}

}  // namespace TextTest
