/*
 * Fetches text from the resource cache or from disk and drops a leading byte-order mark; failure
 * comes back as an empty optional or null pointer.
 */
#include "Text/ResourcesLoader.h"

#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"

namespace Text {

std::string_view ResourcesLoader::WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

std::shared_ptr<const Platform::TextAsset> ResourcesLoader::LoadResourceAsset(std::string_view name) {
  return Platform::Resources::Get().TryLoad<Platform::TextAsset>(name);
}

std::optional<std::string> ResourcesLoader::LoadResourceText(std::string_view name) {
  auto asset = LoadResourceAsset(name);
  if (!asset) return std::nullopt;
  return std::string(WithoutByteOrderMark(asset->text));
}

std::optional<std::string> ResourcesLoader::LoadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Platform::Log::Error("ResourcesLoader: cannot read the file {0}", path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail flag on `text`, not on `in`, so it gives an empty string and no
  // error.
  if (in.bad()) {
    Platform::Log::Error("ResourcesLoader: reading the file {0} failed", path.string());
    return std::nullopt;
  }
  // The string from text.str() lives to the end of this statement, long enough for the view to be
  // copied.
  return std::string(WithoutByteOrderMark(text.str()));
}

}  // namespace Text
