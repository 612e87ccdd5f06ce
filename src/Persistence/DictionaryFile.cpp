/*
 * Keeps string entries in a sorted map, writes them as XML and reads them back only if their
 * integrity sum matches. The typed setters turn numbers and lists into text and end in the string
 * SetValue, which refuses what the file could not hold; the getters convert the text back.
 * SaveToFile puts the sum into the map before ToXml runs. LoadFromFile lets Parse fill a separate
 * map, moves that into dict and then recomputes the sum. An entry without a value stays distinct
 * from one with an empty value throughout, because the two give different sums.
 */
#include "Persistence/DictionaryFile.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

#include "Platform/Core/AtomicFile.h"
#include "Platform/UI/Utf8.h"

namespace Persistence {

namespace {

// The UTF-8 byte order mark. Parse skips one at the start of a file; ToXml writes none.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kRoot = "items";
constexpr const char* kItem = "item";
constexpr const char* kKey = "key";
constexpr const char* kValue = "value";

// Keep the text exactly: no line-end normalisation (a "\r" in a value would
// change it and break the sum) and whitespace-only values kept. A DOCTYPE is
// parsed as a node only so that it can be refused; nothing in it is ever
// expanded. As a fragment, text outside the root stays visible so that it
// can be refused too.
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single |
                                 pugi::parse_doctype | pugi::parse_fragment;

// The text of a <key> or <value>: text and CDATA pieces (a comment may
// split them), no elements.
bool ElementText(const pugi::xml_node& node, std::string& text) {
  // Pieces are appended in order, so "ab", a comment and "cd" give "abcd". On false, text may hold
  // the pieces read before the element that was refused.
  text.clear();
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
    else if (child.type() != pugi::node_comment)
      return false;
  }
  return true;
}

}  // namespace

uint32_t DictionaryFile::StringHash(std::string_view text) {
  uint32_t hash = 2166136261u;
  // The bytes must be taken as unsigned: a signed char above 0x7F would be sign-extended and
  // change the upper bits of the hash. An empty text returns the start value, not 0, so a present
  // but empty value still counts in the sum.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// Unsigned addition wraps without undefined behaviour, and the cast then gives the signed form
// that is written: a sum of 2562082342 becomes -1732884954. Skipping the sum entry lets the same
// function serve before saving, when an old sum may be in the map, and after loading.
int32_t DictionaryFile::ComputeHash() const {
  uint32_t sum = 0;
  for (const auto& [key, value] : dict) {
    if (key == CHECK_HASH_KEY) continue;
    sum += StringHash(key);
    if (value) sum += StringHash(*value);
  }
  return static_cast<int32_t>(sum);
}

// Compares byte by byte; the casts are needed because std::tolower is undefined for negative char
// values. FromText uses it for bools, so "True", "true" and "TRUE" all read as true.
bool DictionaryFile::EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A NUL would cut the text short in ToXml, which passes C strings to the XML library. The key
// serves only for the message, and it is cleaned there because it may itself be the invalid text.
bool DictionaryFile::IsStorable(const std::string& text, const char* what, const std::string& key) {
  if (text.find('\0') != std::string::npos || !Platform::Utf8::IsValid(text)) {
    Platform::Log::Error("DictionaryFile: the {0} of key \"{1}\" is not valid UTF-8 text; the value is not stored",
                         what, Platform::Utf8::Clean(key, true));
    return false;
  }
  return true;
}

void DictionaryFile::SetValue(const std::string& key, const std::string& value) {
  // Both checks come before the write, so a refused call leaves the earlier value of the key in
  // place.
  if (!IsStorable(key, "name", key) || !IsStorable(value, "value", key)) return;
  dict[key] = value;
}

// Joins with ';' and no escaping: {"a", "b"} is stored as "a;b". A piece must not contain ';'
// itself, or GetArrayValue will split it there.
void DictionaryFile::SetValue(const std::string& key, const std::vector<std::string>& value) {
  std::string joined;
  for (size_t i = 0; i < value.size(); ++i) {
    if (i) joined += ';';
    joined += value[i];
  }
  SetValue(key, joined);
}

void DictionaryFile::SetValue(const std::string& key, const std::vector<int>& value) {
  std::string joined;
  for (size_t i = 0; i < value.size(); ++i) {
    if (i) joined += ';';
    joined += ToText(value[i]);
  }
  SetValue(key, joined);
}

// Leaves the sum entry out, so a store without entries of its own still counts as empty after
// SaveToFile has added the sum.
int DictionaryFile::Count() const { return static_cast<int>(dict.size()) - (dict.contains(CHECK_HASH_KEY) ? 1 : 0); }

std::string DictionaryFile::GetValue(const std::string& key, const std::string& defaultValue) const {
  auto it = dict.find(key);
  // The default stands in for an absent key only; a key stored without a value gives an empty
  // string.
  return it == dict.end() ? defaultValue : it->second.value_or("");
}

int DictionaryFile::AddInt(const std::string& key, int value) {
  // An absent key counts as 0. So does a text that is not a whole number, which is logged and then
  // overwritten by the result.
  int result = GetValue<int>(key, 0) + value;
  SetValue(key, result);
  return result;
}

// Splits at each ';' and keeps empty pieces: "a;;b" gives "a", "" and "b", and an empty text gives
// one empty piece. An entry without a value gives no pieces, and the default is used only when the
// key is absent.
std::vector<std::string> DictionaryFile::GetArrayValue(
    const std::string& key, const std::optional<std::vector<std::string>>& defaultValue) const {
  auto it = dict.find(key);
  if (it == dict.end()) return defaultValue.value_or(std::vector<std::string>{});
  std::vector<std::string> pieces;
  if (!it->second) return pieces;
  const std::string& text = *it->second;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(';', start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces;
}

std::vector<int> DictionaryFile::GetIntArrayValue(const std::string& key,
                                                  const std::optional<std::vector<int>>& defaultValue) const {
  if (!HasKey(key)) return defaultValue.value_or(std::vector<int>{});
  std::vector<int> numbers;
  for (const std::string& piece : GetArrayValue(key)) {
    // Skipping empty pieces lets an empty list, stored as an empty text, read back as empty. For
    // "1;;x;3" the result is 1 and 3, with an error logged for "x".
    if (piece.empty()) continue;
    if (std::optional<int> number = FromText<int>(piece))
      numbers.push_back(*number);
    else
      Platform::Log::Error("DictionaryFile: \"{0}\" in the value of key \"{1}\" is not a whole number; it is left out",
                           piece, key);
  }
  return numbers;
}

std::string DictionaryFile::ToXml() const {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(kRoot);
  for (const auto& [key, value] : dict) {
    pugi::xml_node entry = root.append_child(kItem);
    entry.append_child(kKey).text().set(key.c_str());
    // An entry without a value gets no <value> element at all, which Parse turns back into
    // nullopt; an empty element would be read as an empty text and change the sum.
    if (value) entry.append_child(kValue).text().set(value->c_str());
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

bool DictionaryFile::SaveToFile(const std::string& filename) {
  // Must come before ToXml, which writes the map as it stands. The entry stays in dict afterwards,
  // even if the write fails; ComputeHash ignores it, so saving again without changes gives the
  // same sum.
  dict[CHECK_HASH_KEY] = std::to_string(ComputeHash());
  std::string why;
  if (!Platform::AtomicFile::Write(filename, ToXml(), &why)) {
    Platform::Log::Error("DictionaryFile: cannot save {0}: {1}", filename, why);
    return false;
  }
  return true;
}

// Fills out entry by entry, so after a refusal it can hold the entries read so far. Callers must
// pass an empty map, because a key already in it counts as a duplicate, and must drop the map on
// false.
bool DictionaryFile::Parse(const std::string& bytes, const std::string& filename,
                           std::map<std::string, std::optional<std::string>>& out) const {
  std::string_view text = bytes;
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  auto refuse = [&](const std::string& why) {
    Platform::Log::Error("DictionaryFile: {0} is refused: {1}", filename, why);
    return false;
  };
  // Checked before parsing, so the XML library is only given valid UTF-8 without NULs, and the
  // encoding can be fixed rather than detected.
  if (text.find('\0') != std::string_view::npos || !Platform::Utf8::IsValid(text))
    return refuse("it is not valid UTF-8 text");

  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (!parsed)
    return refuse(std::string("the XML is not well formed (") + parsed.description() + " at byte " +
                  std::to_string(parsed.offset) + ")");
  pugi::xml_node root;
  for (const pugi::xml_node& node : document.children()) {
    switch (node.type()) {
      case pugi::node_doctype:
        return refuse("it has a DOCTYPE, which this file form never has");
      case pugi::node_element:
        if (root) return refuse("it has more than one root element");
        root = node;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        return refuse("it has text outside the root element");
      default:
        break;  // the declaration, comments, processing instructions
    }
  }
  if (!root || std::string_view(root.name()) != kRoot) return refuse("the root element is not <items>");

  for (const pugi::xml_node& entry : root.children()) {
    if (entry.type() == pugi::node_comment) continue;
    if (entry.type() != pugi::node_element || std::string_view(entry.name()) != kItem)
      return refuse("<items> holds something other than <item> elements");
    pugi::xml_node keyNode, valueNode;
    for (const pugi::xml_node& part : entry.children()) {
      if (part.type() == pugi::node_comment) continue;
      // Text and other non-element parts get an empty name, which matches neither <key> nor
      // <value> and so is refused below.
      std::string_view name = part.type() == pugi::node_element ? part.name() : "";
      // A reference to the node variable this part belongs in. If that variable is already set,
      // the part is a second <key> or <value>; otherwise the assignment below fills it.
      pugi::xml_node& slot = name == kKey ? keyNode : valueNode;
      if ((name != kKey && name != kValue) || slot)
        return refuse("an <item> holds something other than one <key> and at most one <value>");
      slot = part;
    }
    std::string key, value;
    if (!keyNode || !ElementText(keyNode, key)) return refuse("an <item> has no plain-text <key>");
    if (valueNode && !ElementText(valueNode, value))
      return refuse("the <value> of key \"" + key + "\" is not plain text");
    if (out.contains(key)) return refuse("the key \"" + key + "\" appears twice");
    out.emplace(std::move(key), valueNode ? std::optional<std::string>(std::move(value)) : std::nullopt);
  }
  return true;
}

void DictionaryFile::LoadFromFile(const std::string& filename) {
  // Cleared first, so every early return reports failure. A file that cannot be opened empties the
  // store without a log line, while a refused one is logged by Parse.
  isSuccessfullyLoaded_ = false;
  std::map<std::string, std::optional<std::string>> loaded;
  std::ifstream in(filename, std::ios::binary);
  if (!in) {
    dict.clear();
    return;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !Parse(bytes, filename, loaded)) {
    dict.clear();
    return;
  }
  // Moved in before the sum is checked, because ComputeHash works on dict. A mismatch below
  // empties it again.
  dict = std::move(loaded);
  isSuccessfullyLoaded_ = true;

  auto sum = dict.find(CHECK_HASH_KEY);
  // The sum is compared as text, so "007" does not match 7. A missing sum entry, or one without a
  // value, fails as well.
  if (sum == dict.end() || sum->second != std::to_string(ComputeHash())) {
    isSuccessfullyLoaded_ = false;
    hasHashError_ = true;
    dict.clear();
    Platform::Log::Info("DictionaryFile data load hash error");
  }
}

void DictionaryFile::DebugDump() const {
  for (const auto& [key, value] : dict) Platform::Log::Info("KEY= {0}, VALUE = {1}", key, value.value_or(""));
}

}  // namespace Persistence
