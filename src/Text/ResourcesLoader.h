#pragma once
// Text by resource name or by file path, as UTF-8 (a leading byte-order mark
// is dropped: editors on some systems write one).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Resources/Resources.h"

namespace Text {

class ResourcesLoader {
 public:
  // The text of resource `name`; none when there is no such text resource
  // (nothing is logged for a missing one; a refused name is logged).
  static std::optional<std::string> LoadResourceText(std::string_view name);
  // The same without copying the text: the cached resource, or null.
  static std::shared_ptr<const Platform::TextAsset> LoadResourceAsset(std::string_view name);
  // The file at `path`; none, with an error naming the path, when it cannot
  // be read.
  static std::optional<std::string> LoadFileText(const std::filesystem::path& path);

  static std::string_view WithoutByteOrderMark(std::string_view text);
};

}  // namespace Text
