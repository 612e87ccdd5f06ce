/*
 * Fingerprints the paired English and Russian string tables and compares them with the
 * fingerprints last accepted. Current computes them from the tables on disk, Load and Save carry
 * the accepted set from and to JSON, and Stale compares two sets without touching the disk. All
 * four use the same nested map, so what Current returns can go straight to Save as the new
 * accepted set. Nothing is kept between calls.
 */
#include "Tools/TranslationHashes.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "Platform/Core/Log.h"
#include "Platform/Reflection/JsonText.h"
#include "Text/SimpleKeyValueDataFile.h"

namespace Tools {

namespace fs = std::filesystem;
using Platform::Json;

namespace {

// Current repeats these two codes in its file filter and takes a size of 2 to mean a full pair,
// and Stale counts to 2 as well, so a language added here needs changes in both.
constexpr const char* kLanguages[] = {"en", "ru"};

// Binary mode hands over the bytes as they are on disk, line endings included. A file that cannot
// be opened reads as an empty string, with no error of its own.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

fs::path TranslationHashes::File(const fs::path& content) {
  return content / "Resources" / "Text" / "Translations.json";
}

// Each byte is mixed in before the multiplication, which wraps modulo 2^64. The unsigned char
// matters for Cyrillic text: a sign-extended byte above 127 would flip the upper bits and give
// another hash. Any change here makes every accepted hash differ.
std::string TranslationHashes::Hash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Sixteen digits, padded with zeros on the left, and the closing null.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

TranslationHashes::Hashes TranslationHashes::Current(const fs::path& content) {
  // stem -> language -> table
  std::map<std::string, std::map<std::string, Text::SimpleKeyValueDataFile>> tables;
  std::error_code ec;
  // With the error_code overloads a missing folder ends the loop instead of throwing, and the
  // result is empty.
  for (fs::directory_iterator it(content / "Resources" / "Text", ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (file.extension() != ".txt") continue;
    const std::string name = file.stem().string();
    // The cut is at the last underscore, so Strings_CHLOE_en gives the stem Strings_CHLOE and the
    // language en, and Strings_ru gives Strings and ru.
    const size_t cut = name.rfind('_');
    if (name.rfind("Strings", 0) != 0 || cut == std::string::npos) continue;
    const std::string language = name.substr(cut + 1);
    if (language != "en" && language != "ru") continue;
    // The lint reports a table's broken lines; here they would only repeat.
    Platform::LogCapture quiet;
    tables[name.substr(0, cut)][language].LoadFromText(ReadFile(file), file.filename().string());
  }
  Hashes hashes;
  for (auto& [stem, languages] : tables) {
    // The filter above admits two languages only, so a size of 2 means both are there and at()
    // cannot throw.
    if (languages.size() != 2) continue;
    Text::SimpleKeyValueDataFile& first = languages.at(kLanguages[0]);
    Text::SimpleKeyValueDataFile& second = languages.at(kLanguages[1]);
    for (const std::string& key : first.KeysInOrder()) {
      // A key held by one language has no partner to go stale against, so it gets no entry.
      if (!second.HasString(key)) continue;
      hashes[stem][key] = {{kLanguages[0], Hash(first.GetString(key, ""))},
                           {kLanguages[1], Hash(second.GetString(key, ""))}};
    }
  }
  return hashes;
}

bool TranslationHashes::Load(const fs::path& content, Hashes& hashes, bool& present, std::string& why) {
  hashes.clear();
  const fs::path file = File(content);
  std::error_code ec;
  // Set before parsing, so a caller can tell a missing file (true, not present) from a broken one
  // (false, present).
  present = fs::exists(file, ec);
  if (!present) return true;
  const auto json = Platform::JsonText::Parse(ReadFile(file), why);
  const Json* tables = json && json->is_object() && json->contains("tables") ? &(*json)["tables"] : nullptr;
  if (!tables || !tables->is_object()) {
    // A reason already given by the parser is kept; this one covers valid JSON of the wrong shape.
    if (why.empty()) why = "no \"tables\" object";
    return false;
  }
  for (const auto& [stem, keys] : tables->items()) {
    if (!keys.is_object()) continue;
    for (const auto& [key, languages] : keys.items()) {
      if (!languages.is_object()) continue;
      // Entries of the wrong type are skipped without failing the load. Stale then sees the key as
      // not accepted, or the skipped language as changed.
      for (const auto& [language, hash] : languages.items())
        if (hash.is_string()) hashes[stem][key][language] = hash.get<std::string>();
    }
  }
  return true;
}

bool TranslationHashes::Save(const fs::path& content, const Hashes& hashes, std::string& why) {
  // Starting from an object rather than null lets an empty set be written as an empty "tables"
  // object, which Load accepts.
  Json tables = Json::object();
  for (const auto& [stem, keys] : hashes)
    for (const auto& [key, languages] : keys)
      for (const auto& [language, hash] : languages) tables[stem][key][language] = hash;
  const Json root = {{"format", 1}, {"tables", tables}};
  const fs::path file = File(content);
  const fs::path temporary = file.string() + ".tmp";
  {
    // The enclosing block closes the stream before the rename, since Windows may refuse to rename
    // a file that is still open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << Platform::JsonText::Dump(root, 1) << "\n") || !out.flush()) {
      why = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    why = "cannot replace " + file.string() + ": " + ec.message();
    // This call overwrites ec, so the message has to be built before it.
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

// Walks the current hashes only, so an accepted key that has since left the tables is not
// reported.
std::vector<std::string> TranslationHashes::Stale(const Hashes& accepted, const Hashes& current) {
  std::vector<std::string> lines;
  int notAccepted = 0, bothChanged = 0;
  for (const auto& [stem, keys] : current) {
    const auto table = accepted.find(stem);
    for (const auto& [key, now] : keys) {
      // Stays null both when the whole table is new and when only the key is.
      const std::map<std::string, std::string>* then = nullptr;
      if (table != accepted.end())
        if (auto it = table->second.find(key); it != table->second.end()) then = &it->second;
      if (!then) {
        ++notAccepted;
        continue;
      }
      std::vector<std::string> changed, kept;
      for (const char* language : kLanguages) {
        auto was = then->find(language);
        auto is = now.find(language);
        // A language absent from either side counts as changed.
        const bool same = was != then->end() && is != now.end() && was->second == is->second;
        (same ? kept : changed).emplace_back(language);
      }
      // One changed language leaves exactly one kept, so kept[0] exists. If en went from A to C
      // while ru stayed B, changed is en, kept is ru, and the line names the _ru.txt file.
      if (changed.size() == 1)
        lines.push_back("Resources/Text/" + stem + "_" + kept[0] + ".txt: key " + key + ": the " + changed[0] +
                        " text changed since the translations were accepted and this one did not; it may be stale "
                        "(storytool lint --accept once both agree)");
      if (changed.size() == 2) ++bothChanged;
    }
  }
  if (notAccepted || bothChanged)
    lines.push_back("Resources/Text/Translations.json: " + std::to_string(notAccepted) + " keys not yet accepted, " +
                    std::to_string(bothChanged) +
                    " changed in both languages since; storytool lint --accept records them once both agree");
  return lines;
}

}  // namespace Tools
