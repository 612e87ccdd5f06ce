#pragma once
// One string table: key = value lines from a text resource (format and
// rules in docs/string-tables.md). Content errors are logged with the
// resource name and the line number and never stop the load: the lines that
// are fine are all there afterwards.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Text {

class Regex;

class SimpleKeyValueDataFile {
 public:
  // Hash and equality that also take string_view, so a lookup never copies
  // its key. Deliberately not noexcept: that makes the standard table keep
  // each key's hash beside it instead of rehashing keys while it probes
  // (twice as fast to load a large table).
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Dictionary = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

  // The line pattern: a key of word characters of any script, "=", a value
  // that starts with a non-space character.
  static constexpr std::string_view linePattern = R"((^\w+)\s*=\s*(\S.*)$)";

  SimpleKeyValueDataFile();
  virtual ~SimpleKeyValueDataFile();
  SimpleKeyValueDataFile(const SimpleKeyValueDataFile&) = delete;
  SimpleKeyValueDataFile& operator=(const SimpleKeyValueDataFile&) = delete;

  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const;
  // In memory only; an existing key is replaced with a warning.
  virtual void SetString(std::string_view key, std::string_view value);
  virtual int Count() const;

  // Empties the table and loads the text resource `name`. False (with an
  // error naming the resource) when it cannot be read: the table stays empty.
  bool LoadFromResource(std::string_view name);
  // Loads lines from `text`; `source` names it in messages.
  void LoadFromText(std::string_view text, std::string_view source);
  void Clear();

  bool HasString(std::string_view key) const;
  // Null when absent: for callers that only look.
  const std::string* Find(std::string_view key) const;

  // One more than the largest key that reads as a whole number; 0 when no
  // key does.
  int GetNextKey() const;

  // Rereads the resource `name` and lists, in file order, the keys (and
  // "#" marker lines) from the item `startKey` (included) up to the item
  // `endKey` (excluded). An empty `endKey` runs to the end.
  std::vector<std::string> GetSegmentKeys(std::string_view name, std::string_view startKey,
                                          std::string_view endKey) const;
  // The same over a text already in memory.
  std::vector<std::string> GetSegmentKeysFromText(std::string_view text, std::string_view source,
                                                  std::string_view startKey, std::string_view endKey) const;

  // Writes the table to the file at `path` in load order, line breaks
  // escaped back. A developer tool: false (logged) when the file cannot be
  // written.
  bool SaveFromStreamingAsset(const std::filesystem::path& path) const;

  // The resource of the last LoadFromResource ("" before any).
  const std::string& ResourceName() const { return resourceName_; }
  // Keys in the order they were first stored.
  std::vector<std::string> KeysInOrder() const;
  // Whether the line pattern runs as JIT code on this platform.
  bool UsesJit() const;

 protected:
  // Subclasses add through SetString and remove only with Clear(), which
  // keeps the load order right.
  Dictionary strings;

 private:
  // Stores a value; `line` > 0 names the line in the duplicate warning.
  void Store(std::string key, std::string value, int line, std::string_view source);

  std::unique_ptr<Regex> pattern_;
  // The keys of `strings` in the order they were first stored; entries of
  // `strings` leave only through Clear(), which empties both.
  std::vector<const std::string*> order_;
  std::string resourceName_;
  // The items of the table GetSegmentKeys read last, in file order, with
  // the first position of each: a story generator asks for hundreds of
  // ranges of one table, and each would rescan it from the top.
  struct SegmentIndex;
  mutable std::shared_ptr<SegmentIndex> segments_;
  // Calls `item` with each key and "#" marker line of `text`, in file order,
  // until it returns false. Lines that do not parse are skipped, and logged
  // or, with `problems`, listed there.
  void ForEachItem(std::string_view text, std::string_view source, const std::function<bool(std::string_view)>& item,
                   std::vector<std::string>* problems = nullptr) const;
};

}  // namespace Text
