#pragma once
// Replaces a file so that a reader, or the game after a crash or a kill,
// finds either the old contents whole or the new ones whole, never a mix:
// the bytes go to "<file>.tmp" in the same folder, which is synced, renamed
// over the file, and then the folder is synced so the rename itself lasts.
// A kill before the rename leaves the old file as it was (and a stale .tmp
// that the next write replaces).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

class AtomicFile {
 public:
  // False, with `why` set, when the file could not be replaced; the old
  // file is then untouched. Missing folders are created.
  static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* why = nullptr);

  // The suffix of the temporary file beside the target.
  static constexpr const char* tempSuffix = ".tmp";

  // Tests only: runs after the temporary file is synced and before the
  // rename (a test kills a child process there). Empty by default.
  static void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook);
};

}  // namespace Platform
