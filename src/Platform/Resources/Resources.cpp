/*
 * Finds files for resource names under the content folder and loads plain text. IsValidName looks
 * only at the name's characters, FindFile tries the name with each extension on disk, and IsInside
 * then follows links to see where the file found really lies. FindFile does not check the name
 * itself, so callers run IsValidName first, as the header's templates do. Each instance copies the
 * default root when it is constructed.
 */
#include "Platform/Resources/Resources.h"

#include <fstream>
#include <sstream>

namespace Platform {

namespace {
// A local static is initialised on first use, so the root is ready even when asked for during
// static initialisation.
std::filesystem::path& DefaultRoot() {
  static std::filesystem::path root = std::filesystem::path(STORYGAME_CONTENT_DIR);
  return root;
}
}  // namespace

Resources::Resources() : contentRoot_(DefaultRoot()) {}

void Resources::SetDefaultContentRoot(std::filesystem::path root) { DefaultRoot() = std::move(root); }
std::filesystem::path Resources::DefaultContentRoot() { return DefaultRoot(); }

void Resources::SetContentRoot(std::filesystem::path root) {
  contentRoot_ = std::move(root);
  // Cache keys hold the type and name but not the root, so old entries would answer for files of
  // the new folder.
  cache_.clear();
}

bool Resources::IsValidName(std::string_view name, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (name.empty()) return refuse("the name is empty");
  if (name.find('\\') != std::string_view::npos) return refuse("backslashes are not allowed");
  if (name.front() == '/' || (name.size() > 1 && name[1] == ':')) return refuse("absolute names are not allowed");
  if (name.find('\0') != std::string_view::npos) return refuse("the name holds a NUL character");
  size_t start = 0;
  // Only a whole part equal to ".." is refused: "a/../b" fails at its second part, while "a..b/c"
  // passes.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return refuse("\"..\" is not allowed");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

bool Resources::IsInside(const std::filesystem::path& root, const std::filesystem::path& file, std::string* why) {
  std::error_code ec;
  // Both paths are resolved, so a root that is itself reached through a link still matches its
  // files. The weak form also accepts a path whose last parts do not exist yet.
  const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
  if (ec) {
    if (why) *why = "the folder " + root.string() + " cannot be resolved: " + ec.message();
    return false;
  }
  const std::filesystem::path realFile = std::filesystem::weakly_canonical(file, ec);
  if (ec) {
    if (why) *why = file.string() + " cannot be resolved: " + ec.message();
    return false;
  }
  const std::filesystem::path relative = realFile.lexically_relative(realRoot);
  // Compares whole path parts, not text prefixes: from /data/content, the file /data/content2/x
  // becomes ../content2/x and is refused. The relative path is empty when none can be formed, such
  // as between two drives.
  if (relative.empty() || *relative.begin() == "..") {
    if (why) *why = file.string() + " leads to " + realFile.string() + ", outside " + realRoot.string();
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view name,
                                                         std::span<const char* const> extensions) const {
  std::filesystem::path base = ResourcesRoot() / std::filesystem::path(std::string(name));
  for (const char* ext : extensions) {
    std::filesystem::path candidate = base;
    // Appends to the name as it stands, so a dot in it survives: "Map.v2" with ".txt" becomes
    // "Map.v2.txt".
    candidate += ext;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    std::string why;
    // A refused file ends the search; later extensions are not tried. The limit is the content
    // folder, so a link from Resources to elsewhere inside it is accepted.
    if (!IsInside(contentRoot_, candidate, &why)) {
      Log::Error("Resource \"{0}\" refused: {1}", name, why);
      return std::nullopt;
    }
    return candidate;
  }
  return std::nullopt;
}

std::shared_ptr<TextAsset> ResourceTraits<TextAsset>::Load(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Resource \"{0}\": cannot read {1}", name, file.string());
    return nullptr;
  }
  std::ostringstream text;
  // For an empty file this sets the stream's failbit, but str() still gives an empty string, so
  // the asset loads with empty text.
  text << in.rdbuf();
  auto asset = std::make_shared<TextAsset>();
  asset->name = name;
  asset->text = text.str();
  return asset;
}

}  // namespace Platform
