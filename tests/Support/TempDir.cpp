/*
 * Makes scratch folders with mkdtemp and deletes them with their contents on destruction; a
 * content folder is one of these with Resources made inside it.
 */
#include "Support/TempDir.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

#include "Support/Files.h"

namespace TestSupport {

TempDir::TempDir(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("storygame-" + tag + "-XXXXXX")).string();
  // mkdtemp picks a name no other process holds and creates it atomically.
  if (!mkdtemp(pattern.data()))
    throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
  path_ = pattern;
}

TempDir::~TempDir() {
  // Taking an error_code keeps a failed removal from throwing, since an exception leaving a
  // destructor ends the program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ContentDir::ContentDir(const std::string& tag) : dir_(tag) {
  std::filesystem::create_directories(dir_.Path() / "Resources");
}

void ContentDir::WriteResource(const std::string& relative, std::string_view bytes) const {
  WriteFile(Resource(relative), bytes);
}

}  // namespace TestSupport
