#include "Platform/UI/Font.h"

#include <fstream>

#include "Platform/Core/Log.h"

namespace Platform {

std::filesystem::path Font::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::filesystem::path Font::FindBoldSibling(const std::filesystem::path& path) {
  std::filesystem::path bold = path.parent_path() / (path.stem().string() + "-Bold" + path.extension().string());
  std::error_code ec;
  return std::filesystem::is_regular_file(bold, ec) ? bold : std::filesystem::path();
}

std::shared_ptr<Font> ResourceTraits<Font>::Load(const std::filesystem::path& file, const std::string& name) {
  // Fonts open lazily per size; check here that the file is readable so a
  // broken reference is reported where the label names it.
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  if (!in || !in.read(magic, 4)) {
    Log::Error("Font \"{0}\": cannot read {1}", name, file.string());
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  font->name = name;
  font->path = file;
  font->boldPath = Font::FindBoldSibling(file);
  return font;
}

}  // namespace Platform
