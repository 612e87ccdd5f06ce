/*
 * Gives tests a private scratch folder and whole-file access to the bytes in it, without newline
 * translation. The folder lives exactly as long as its TempDir object.
 */
#pragma once
// A fresh folder under the system temp directory, removed with everything in it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace PrefsTest {

class TempDir {
 public:
  TempDir() {
    std::random_device random;
    // The process id and two random numbers keep test processes running side by side out of each
    // other's folders.
    std::string name = "storygame-prefs-" + std::to_string(::getpid()) + "-" +
                       std::to_string(random()) + std::to_string(random());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without a filesystem exception, which must not leave
    // a destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would own the same folder and remove it twice.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace PrefsTest
