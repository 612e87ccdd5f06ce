#pragma once
// A fresh folder of its own under the system temp directory, removed with
// everything in it. Names are unique per process and per folder, so tests
// running in parallel (ctest -j) never share one.
#include <filesystem>
#include <string>
#include <string_view>

namespace TestSupport {

class TempDir {
 public:
  // `tag` makes a leftover folder easy to trace back to its test.
  explicit TempDir(const std::string& tag = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A content folder of its own (its `Resources/` made), for tests that hand
// the engine files they write: Resources::Get().SetContentRoot(content.Root()).
class ContentDir {
 public:
  explicit ContentDir(const std::string& tag = "content");

  const std::filesystem::path& Root() const { return dir_.Path(); }
  std::filesystem::path Resource(const std::string& relative) const { return Root() / "Resources" / relative; }
  // Writes Resources/<relative>, its folders first.
  void WriteResource(const std::string& relative, std::string_view bytes) const;

 private:
  TempDir dir_;
};

}  // namespace TestSupport
