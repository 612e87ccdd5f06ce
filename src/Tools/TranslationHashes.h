#pragma once
// Resources/Text/Translations.json: for every key that both languages of a
// string table hold, a hash of each language's text as it was when an author
// last said the two agree (`storytool lint --accept`). When one language's
// text changes and the other's does not, the other is likely stale: lint
// warns of it. Kept beside the tables and in version control.
//
//   { "format": 1, "tables": { "Strings_CHLOE": { "C1L002D": { "en": "…", "ru": "…" } } } }
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tools {

class TranslationHashes {
 public:
  // table stem ("Strings", "Strings_CHLOE") -> key -> language -> hash
  using Hashes = std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>;

  static std::filesystem::path File(const std::filesystem::path& content);
  // The hashes of today's tables: keys both languages hold.
  static Hashes Current(const std::filesystem::path& content);
  // The accepted hashes; false (with `why`) when the file is there but
  // unreadable. A missing file reads as none, with `present` false.
  static bool Load(const std::filesystem::path& content, Hashes& hashes, bool& present, std::string& why);
  // Writes the file whole (a temporary file renamed over it).
  static bool Save(const std::filesystem::path& content, const Hashes& hashes, std::string& why);

  // The lint's findings: a key whose text changed in one language since the
  // accepted hashes and not in the other, each as a line; then a summary of
  // keys not yet accepted or changed in both, when there are any.
  static std::vector<std::string> Stale(const Hashes& accepted, const Hashes& current);

  static std::string Hash(const std::string& text);  // FNV-1a, 64 bits, hex
};

}  // namespace Tools
