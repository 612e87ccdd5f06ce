#pragma once
// An engine whose resources come from a fresh temporary content folder, so
// each test writes exactly the string tables it needs.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Core/Engine.h"
#include "Support/TempDir.h"

namespace TextTest {

class TextRun {
 public:
  TextRun();
  ~TextRun();
  TextRun(const TextRun&) = delete;
  TextRun& operator=(const TextRun&) = delete;

  // Writes content/Resources/<name>.txt, bytes as given.
  void WriteResource(std::string_view name, std::string_view text);
  // Sets the language and main character of the save record.
  void Choose(std::string language, std::string character);
  // Ends the engine as a kill would and starts a new one over the same files.
  void Restart();

  Platform::Engine& Engine() { return *engine_; }
  const std::filesystem::path& Root() const { return content_.Root(); }
  void Frames(int n) { engine_->Run(n, 1.0f / 60.0f); }

 private:
  void Start();
  TestSupport::ContentDir content_{"text"};
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace TextTest
