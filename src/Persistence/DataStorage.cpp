/*
 * Sets up the root folder for stored files and turns folder names into paths below it. The
 * constructor creates the root, and GetFolder checks a name twice, first by its spelling and then
 * by where it lands once links are resolved. GetFolder creates nothing, so the folder it returns
 * may not exist yet.
 */
#include "Persistence/DataStorage.h"

#include <algorithm>
#include <system_error>

#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/Log.h"

namespace Persistence {

DataStorage::DataStorage() : DataStorage(Platform::SystemInfo::PersistentDataFolder()) {}

// A failed creation is only logged: root_ keeps the path, and the object can still be used.
DataStorage::DataStorage(std::filesystem::path root) : root_(std::move(root)) {
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  if (ec) Platform::Log::Error("Storage path {0} cannot be created: {1}", root_.string(), ec.message());
  Platform::Log::Info("Storage path is {0}", root_.string());
}

std::optional<std::filesystem::path> DataStorage::GetFolder(std::string_view name) const {
  const std::filesystem::path relative(name);
  // On Windows "C:x" counts as relative yet has a root name, hence both tests.
  bool inside =
      !name.empty() && relative.is_relative() && !relative.has_root_name() && name.find('\\') == std::string_view::npos;
  for (const auto& part : relative)
    if (part == ".." || part == ".") inside = false;
  if (inside) {
    // A link inside the folder may still point out of it.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root_, ec);
    const std::filesystem::path full = std::filesystem::weakly_canonical(root_ / relative, ec);
    // Compared part by part, so a root "/data/App" does not accept "/data/App2" as a plain text
    // prefix would.
    auto [baseEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    inside = !ec && baseEnd == base.end();
  }
  if (!inside) {
    Platform::Log::Error("Storage folder \"{0}\" is refused: it would lie outside {1}", name, root_.string());
    return std::nullopt;
  }
  return root_ / relative;
}

}  // namespace Persistence
