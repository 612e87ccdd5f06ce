/*
 * Reads and writes in binary mode, so line endings pass through unchanged.
 */
#include "Support/Files.h"

#include <fstream>
#include <iterator>

namespace TestSupport {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  // A bare file name has no parent folder, so there is nothing to create.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace TestSupport
