/*
 * Parses tables with one key and value per line into a map and writes them back. A load trims each
 * line, drops blanks and comments, matches the line pattern, undoes escapes and calls Store; a bad
 * line is logged and skipped while the rest still loads. SetString goes through Store too, which
 * keeps `strings` and `order_` in step. Segment listing does not use that map: it scans the
 * resource text through ForEachItem, where repeated keys and '#' lines count as items, and keeps
 * the latest scan in `segments_`.
 */
#include "Text/SimpleKeyValueDataFile.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <fstream>
#include <unordered_map>

#include "Platform/Core/Log.h"
#include "Text/Regex.h"
#include "Text/ResourcesLoader.h"

namespace Text {

namespace {

constexpr std::string_view kClassName = "SimpleKeyValueDataFile";
// Longest piece of a bad line quoted in the log.
constexpr size_t kQuoteBytes = 80;

// White space as the trimming of lines understands it: ASCII controls and
// space plus the Unicode space characters (no-break space, ideographic
// space...), so a table typed on any keyboard trims the same.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes the sequence at `s[i]`; 0 length for an invalid one (trimming stops
// there; the pattern check reports it).
size_t DecodeAt(std::string_view s, size_t i, char32_t& out) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  if (b < 0x80) {
    out = b;
    return 1;
  }
  // The high bits of the first byte give the length: C2 means 2, E3 means 3, F0 means 4. A stray
  // continuation byte gives 0, and a sequence cut off by the end of `s` is refused before its
  // bytes are read.
  size_t length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + length > s.size()) return 0;
  // The shift leaves the payload bits of the first byte: mask 0x1F, 0x0F or 0x07 for lengths 2, 3
  // and 4. The no-break space C2 A0 gives 2, then (2 << 6) | 0x20 = 0xA0.
  char32_t c = b & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  out = c;
  return length;
}

std::string_view Trim(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    char32_t c;
    size_t n = DecodeAt(s, begin, c);
    if (n == 0 || !IsWhiteSpace(c)) break;
    begin += n;
  }
  size_t end = s.size();
  while (end > begin) {
    // Going backwards, the start of the last character has to be found first, at most three
    // continuation bytes back. For the ideographic space E3 80 80, `lead` moves from the last 80
    // to E3, and `end` then drops by three.
    size_t lead = end - 1;
    while (lead > begin && end - lead < 4 && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80) --lead;
    char32_t c;
    size_t n = DecodeAt(s, lead, c);
    // The sequence must end exactly at `end`; otherwise stray continuation bytes after a space
    // would be cut off with it.
    if (n == 0 || lead + n != end || !IsWhiteSpace(c)) break;
    end = lead;
  }
  return s.substr(begin, end - begin);
}

// Used by the load only. ForEachItem makes its own test because it hands '#' lines on as items, so
// a new comment sign has to be added in both.
bool IsComment(std::string_view line) {
  return line.starts_with(';') || line.starts_with('#') || line.starts_with("//");
}

// A short, valid piece of a line for messages.
std::string Quote(std::string_view line) {
  if (line.size() <= kQuoteBytes) return std::string(line);
  // The cut moves back to the start of a character: if byte 80 is the second byte of one, the
  // quote ends after 79 bytes.
  size_t cut = kQuoteBytes;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return std::string(line.substr(0, cut)) + "...";
}

// Goes on after the inserted text, so a replacement is not searched again. `from` must not be
// empty: it would be found at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

std::string Unescape(std::string_view value) {
  std::string out(value);
  if (value.find('\\') == std::string_view::npos) return out;
  // This order is part of the format: a backslash before "n" is a line
  // break even where it follows another backslash.
  ReplaceAll(out, "\\n", "\n");
  ReplaceAll(out, "\\\"", "\"");
  ReplaceAll(out, "\\t", "   ");
  return out;
}

// Calls `each(lineNumber, piece)` for every piece between line feeds.
template <class F>
void ForEachLine(std::string_view text, F&& each) {
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    each(++number, text.substr(start, end - start));
    start = end + 1;
  }
}

std::optional<int> AsWholeNumber(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const char* first = key.data();
  const char* last = key.data() + key.size();
  // from_chars does not take a leading plus, so it is skipped here: "+7" gives 7. Trailing
  // characters ("12a") or a value outside int give none.
  if (*first == '+') ++first;
  int value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  return value;
}

}  // namespace

SimpleKeyValueDataFile::SimpleKeyValueDataFile() {
  std::string error;
  // Other methods use `pattern_` without a null test, so `linePattern` has to compile in every
  // build, also where assert is compiled out.
  pattern_ = Regex::Compile(linePattern, &error);
  assert(pattern_ && "the line pattern is a constant and must compile");
}

SimpleKeyValueDataFile::~SimpleKeyValueDataFile() = default;

bool SimpleKeyValueDataFile::UsesJit() const { return pattern_->UsesJit(); }

std::string SimpleKeyValueDataFile::GetString(std::string_view key, std::string_view defaultValue) const {
  if (const std::string* value = Find(key)) return *value;
  return std::string(defaultValue);
}

const std::string* SimpleKeyValueDataFile::Find(std::string_view key) const {
  auto it = strings.find(key);
  return it == strings.end() ? nullptr : &it->second;
}

bool SimpleKeyValueDataFile::HasString(std::string_view key) const { return strings.find(key) != strings.end(); }

void SimpleKeyValueDataFile::SetString(std::string_view key, std::string_view value) {
  Store(std::string(key), std::string(value), 0, {});
}

int SimpleKeyValueDataFile::Count() const { return static_cast<int>(strings.size()); }

void SimpleKeyValueDataFile::Clear() {
  strings.clear();
  order_.clear();
  resourceName_.clear();
}

void SimpleKeyValueDataFile::Store(std::string key, std::string value, int line, std::string_view source) {
  // One probe: try_emplace leaves key and value untouched when the key is there.
  auto [it, inserted] = strings.try_emplace(std::move(key), std::move(value));
  if (inserted) {
    // Holds the address of the key inside the map, so the map must not move its keys as it grows.
    // A replaced value keeps the key's first position.
    order_.push_back(&it->first);
    return;
  }
  if (line > 0)
    Platform::Log::Warning("{0}: line {1} key {2} already exists. Replacing old value. ({3})", kClassName, line,
                           it->first, source);
  else
    Platform::Log::Warning("{0}: key {1} already exists. Replacing old value.", kClassName, it->first);
  it->second = std::move(value);
}

std::vector<std::string> SimpleKeyValueDataFile::KeysInOrder() const {
  std::vector<std::string> keys;
  keys.reserve(order_.size());
  for (const std::string* key : order_) keys.push_back(*key);
  return keys;
}

bool SimpleKeyValueDataFile::LoadFromResource(std::string_view name) {
  // Clearing first means a missing resource leaves an empty table, not the previous language's
  // texts. The name is kept even then, for later segment requests.
  Clear();
  resourceName_ = std::string(name);
  auto asset = ResourcesLoader::LoadResourceAsset(name);
  if (!asset) {
    Platform::Log::Error("{0}: string table {1} is missing; its keys read as missing until it loads.", kClassName,
                         name);
    return false;
  }
  LoadFromText(ResourcesLoader::WithoutByteOrderMark(asset->text), name);
  return true;
}

void SimpleKeyValueDataFile::LoadFromText(std::string_view text, std::string_view source) {
  strings.reserve(strings.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  Regex::Match match;
  ForEachLine(text, [&](int number, std::string_view piece) {
    std::string_view line = Trim(piece);
    if (line.empty() || IsComment(line)) return;
    size_t bad = 0;
    switch (pattern_->Search(line, 0, match, false, &bad)) {
      case Regex::Result::Match:
        // Both groups are read unchecked: a changed pattern must still set group 1 to the key and
        // group 2 to the value in every match.
        Store(std::string(*match.groups[0]), Unescape(*match.groups[1]), number, source);
        return;
      case Regex::Result::NoMatch:
        Platform::Log::Error("{0}: parsing error in line {1}. ({2}: \"{3}\")", kClassName, number, source, Quote(line));
        return;
      case Regex::Result::InvalidUtf8:
        Platform::Log::Error("{0}: line {1} of {2} is not valid UTF-8 (byte {3} of the trimmed line: {4}); skipped.",
                             kClassName, number, source, bad + 1, pattern_->LastError());
        return;
      case Regex::Result::Error:
        Platform::Log::Error("{0}: line {1} of {2} could not be read: {3}", kClassName, number, source,
                             pattern_->LastError());
        return;
    }
  });
}

// Keys that are not whole numbers are passed over: "3", "12" and "title" give 13. Without a
// numeric key the result is 0.
int SimpleKeyValueDataFile::GetNextKey() const {
  std::optional<int> largest;
  for (const auto& [key, value] : strings)
    if (auto n = AsWholeNumber(key); n && (!largest || *n > *largest)) largest = n;
  if (!largest) return 0;
  if (*largest == INT_MAX) {
    Platform::Log::Error("{0}: no key follows {1}", kClassName, *largest);
    return INT_MAX;
  }
  return *largest + 1;
}

// One scan of one resource. The weak pointer identifies the asset without keeping it loaded.
struct SimpleKeyValueDataFile::SegmentIndex {
  std::weak_ptr<const Platform::TextAsset> asset;
  std::vector<std::string> items;
  std::unordered_map<std::string_view, size_t> first;  // views into `items`
  std::vector<std::string> problems;                   // logged again at every use, as a rescan would
};

std::vector<std::string> SimpleKeyValueDataFile::GetSegmentKeys(std::string_view name, std::string_view startKey,
                                                                std::string_view endKey) const {
  auto asset = ResourcesLoader::LoadResourceAsset(name);
  if (!asset) {
    Platform::Log::Error("{0}: string table {1} is missing; no keys listed.", kClassName, name);
    return {};
  }
  // A different asset object, from another name or a reload, makes the index stale. Only one is
  // kept, so alternating between two tables rescans each time.
  if (!segments_ || segments_->asset.lock() != asset) {
    auto index = std::make_shared<SegmentIndex>();
    index->asset = asset;
    ForEachItem(
        ResourcesLoader::WithoutByteOrderMark(asset->text), name,
        [&](std::string_view item) {
          index->items.emplace_back(item);
          return true;
        },
        &index->problems);
    // Built only after `items` is complete: growing the vector moves its strings and could leave
    // these views dangling. try_emplace keeps the first position of a repeated key.
    for (size_t i = 0; i < index->items.size(); ++i) index->first.try_emplace(index->items[i], i);
    segments_ = std::move(index);
  }
  for (const std::string& problem : segments_->problems) Platform::Log::Error("{0}", problem);
  // As the scan from the top: it stops at the first endKey, even one before
  // the start, and starts at the first startKey.
  const auto start = segments_->first.find(startKey);
  if (start == segments_->first.end()) return {};
  size_t end = segments_->items.size();
  if (const auto found = segments_->first.find(endKey); found != segments_->first.end()) end = found->second;
  // For items a, b, c, d, from b to d is positions 1 to 3 and gives b, c. From c to a, or from b
  // to b, gives nothing.
  if (end <= start->second) return {};
  return {segments_->items.begin() + static_cast<std::ptrdiff_t>(start->second),
          segments_->items.begin() + static_cast<std::ptrdiff_t>(end)};
}

void SimpleKeyValueDataFile::ForEachItem(std::string_view text, std::string_view source,
                                         const std::function<bool(std::string_view)>& item,
                                         std::vector<std::string>* problems) const {
  auto report = [&](std::string message) {
    if (problems)
      problems->push_back(std::move(message));
    else
      Platform::Log::Error("{0}", message);
  };
  bool stopped = false;
  Regex::Match match;
  ForEachLine(text, [&](int number, std::string_view piece) {
    // ForEachLine cannot be stopped early, so the remaining lines are passed over here.
    if (stopped) return;
    std::string_view line = Trim(piece);
    if (line.empty() || line.starts_with(';') || line.starts_with("//")) return;
    if (line.starts_with('#')) {
      stopped = !item(line);
      return;
    }
    size_t bad = 0;
    Regex::Result r = pattern_->Search(line, 0, match, false, &bad);
    if (r == Regex::Result::Match) {
      stopped = !item(*match.groups[0]);
    } else if (r == Regex::Result::InvalidUtf8) {
      report(Platform::Format("{0}: line {1} of {2} is not valid UTF-8 (byte {3} of the trimmed line); skipped.",
                              kClassName, number, source, bad + 1));
    } else {
      report(Platform::Format("{0}: parsing error - {1} ({2}, line {3})", kClassName, Quote(line), source, number));
    }
  });
}

std::vector<std::string> SimpleKeyValueDataFile::GetSegmentKeysFromText(std::string_view text, std::string_view source,
                                                                        std::string_view startKey,
                                                                        std::string_view endKey) const {
  std::vector<std::string> result;
  bool started = false;
  ForEachItem(text, source, [&](std::string_view item) {
    // Tested before the start key, so the end key itself is left out and equal keys give an empty
    // list. If it never comes, the list runs to the end of the text.
    if (item == endKey) return false;
    if (started || item == startKey) {
      started = true;
      result.emplace_back(item);
    }
    return true;
  });
  return result;
}

bool SimpleKeyValueDataFile::SaveFromStreamingAsset(const std::filesystem::path& path) const {
  Platform::Log::Info("{0}", path.string());
#ifdef _WIN32
  constexpr std::string_view kLineEnd = "\r\n";
#else
  constexpr std::string_view kLineEnd = "\n";
#endif
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Platform::Log::Error("{0}: cannot write the file {1}", kClassName, path.string());
    return false;
  }
  for (const std::string* key : order_) {
    auto it = strings.find(*key);
    if (it == strings.end()) continue;
    std::string value = it->second;
    // A real line break would split the entry in two on the next load.
    ReplaceAll(value, "\n", "\\n");
    out << *key << " =  " << value << kLineEnd;
  }
  // Flushing brings out errors of writes still in the buffer before the stream is tested.
  out.flush();
  if (!out) {
    Platform::Log::Error("{0}: writing the file {1} failed", kClassName, path.string());
    return false;
  }
  return true;
}

}  // namespace Text
