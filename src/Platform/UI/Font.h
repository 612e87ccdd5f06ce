#pragma once
// A font resource (content/Resources/Fonts/*.ttf): only its file, opened at
// the sizes asked for by the font cache. Labels without a font use the
// default face (DejaVu Sans).
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Resources/Resources.h"

namespace Platform {

class Font {
 public:
  std::string name;
  std::filesystem::path path;
  // A "-Bold" sibling file, used for bold text when it exists (it looks
  // better than the synthetic bold).
  std::filesystem::path boldPath;

  static std::filesystem::path DefaultPath();
  // "Dir/Face.ttf" -> "Dir/Face-Bold.ttf" when that file exists, else empty.
  static std::filesystem::path FindBoldSibling(const std::filesystem::path& path);
};

template <>
struct ResourceTraits<Font> {
  static constexpr std::array<const char*, 2> extensions{".ttf", ".otf"};
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace Platform
