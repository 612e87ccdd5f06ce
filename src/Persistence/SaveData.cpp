/*
 * Turns the save record into JSON text and back, and ranks two records by progress. The
 * VisitFields tables pair each key with its field; the tree writers, the TextWriter and the Reader
 * walk them and let overloads pick the handling by field type. Storing normally goes through
 * TextWriter, which appends straight to one string, and falls back to the JSON tree when a string
 * is not valid UTF-8. Loading parses the text, requires an object, then fills the record field by
 * field, collecting warnings instead of stopping. The character index is checked last, once the
 * fields are in.
 */
#include "Persistence/SaveData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "Persistence/JsonText.h"
#include "Platform/Core/FloatText.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/FieldCodec.h"

namespace Persistence {

namespace {

using Platform::Json;

// The key of every stored value is written once, here: the writer and the
// reader walk the same tables, in declaration order.
template <class Record, class Visit>
requires std::is_same_v<std::remove_const_t<Record>, SaveData>
void VisitFields(Record& r, Visit&& visit) {
  // A new field needs a line here, or it is neither written nor read. The keys are the stored
  // spelling, "cointCount" included: after a change, older records no longer match and the field
  // silently keeps the value it has. Removing const in the constraint lets one table serve both
  // the writers, which pass a const record, and the Reader, which passes a mutable one.
  visit("currentScene", r.currentScene);
  visit("currentBackground", r.currentBackground);
  visit("backgroundFadeAlpha", r.backgroundFadeAlpha);
  visit("flashgroundFadeAlpha", r.flashgroundFadeAlpha);
  visit("actionDataList", r.actionDataList);
  visit("currentChat", r.currentChat);
  visit("chatDataList", r.chatDataList);
  visit("triggerDataList", r.triggerDataList);
  visit("hoNameObjecs", r.hoNameObjecs);
  visit("diaryRecords", r.diaryRecords);
  visit("viewedDiaryRecords", r.viewedDiaryRecords);
  visit("keyCount", r.keyCount);
  visit("cointCount", r.cointCount);
  visit("nextKeyTime", r.nextKeyTime);
  visit("isMusicOn", r.isMusicOn);
  visit("isSoundOn", r.isSoundOn);
  visit("isCloudSaveOn", r.isCloudSaveOn);
  visit("currentPlaylist", r.currentPlaylist);
  visit("debugeCurrentSave", r.debugeCurrentSave);
  visit("language", r.language);
  visit("isFirstMG", r.isFirstMG);
  visit("currentCharacterID", r.currentCharacterID);
  visit("isReview", r.isReview);
  visit("readingSpeed", r.readingSpeed);
  visit("isAutoForward", r.isAutoForward);
  visit("textSize", r.textSize);
  visit("readLines", r.readLines);
}

// The constraints keep the three VisitFields templates apart, so a call with any other record type
// does not compile.
template <class Record, class Visit>
requires std::is_same_v<std::remove_const_t<Record>, TriggerData>
void VisitFields(Record& r, Visit&& visit) {
  visit("triggerID", r.triggerID);
  visit("value", r.value);
}

template <class Record, class Visit>
requires std::is_same_v<std::remove_const_t<Record>, ChatData>
void VisitFields(Record& r, Visit&& visit) {
  visit("chatID", r.chatID);
  visit("characterID", r.characterID);
  visit("messageKeyList", r.messageKeyList);
}

// ---- writing ----

Json Write(const std::string& value) { return value; }
// Bool, int32_t and float each have their own overload, so a field matches exactly and a flag is
// stored as true or false, not as 1 or 0.
Json Write(bool value) { return value; }
Json Write(int32_t value) { return value; }

// The shortest text that reads back as the same float ("0.3", not
// "0.30000001192092896"), carried as the double of that text.
Json Write(float value) {
  // JSON has no spelling for infinity or NaN, so such a value is stored as 0.
  if (!std::isfinite(value)) return 0.0;
  std::string text = Platform::FloatText::Format(value);
  double shortest = static_cast<double>(value);
  Platform::FloatText::Parse(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

// Declared ahead because lists and records call each other: a list writes its elements, and a
// record's field may itself be a list.
template <class T>
Json Write(const std::vector<T>& list);

template <class T>
requires std::is_same_v<T, TriggerData> || std::is_same_v<T, ChatData> Json Write(const T& record) {
  Json object = Json::object();
  VisitFields(record, [&](const char* key, const auto& field) { object[key] = Write(field); });
  return object;
}

template <class T>
Json Write(const std::vector<T>& list) {
  Json array = Json::array();
  for (const T& item : list) array.push_back(Write(item));
  return array;
}

// A missing list and an empty one both become [], so the difference between them is lost once
// stored.
Json Write(const std::optional<std::vector<std::string>>& list) { return list ? Write(*list) : Json::array(); }

// ---- reading ----

class Reader {
 public:
  explicit Reader(std::vector<std::string>& warnings) : warnings_(warnings) {}

  // The path names the exact place, such as "triggerDataList[2].value", and the consequence tells
  // what happened to the record, so each line can be understood on its own.
  void Warn(const std::string& path, const char* expected, const Json& got, const char* consequence) {
    warnings_.push_back(
        Platform::Format("{0}: expected {1}, got {2}; {3}", path, expected, Platform::JsonKindName(got), consequence));
  }

  bool Read(const Json& j, std::string& out, const std::string& path) {
    if (j.is_string()) {
      out = j.get<std::string>();
      return true;
    }
    // Other writers store "no value" as null; the game reads it as "".
    if (j.is_null()) {
      out.clear();
      return true;
    }
    Warn(path, "a string", j, "the field keeps its value");
    return false;
  }

  // Strict, unlike the string overload: 1, "true" and null are all refused with a warning.
  bool Read(const Json& j, bool& out, const std::string& path) {
    if (j.is_boolean()) {
      out = j.get<bool>();
      return true;
    }
    Warn(path, "true or false", j, "the field keeps its value");
    return false;
  }

  bool Read(const Json& j, int32_t& out, const std::string& path) {
    if (std::optional<int32_t> value = WholeNumber(j)) {
      out = *value;
      return true;
    }
    Warn(path, "a whole number from -2147483648 to 2147483647", j, "the field keeps its value");
    return false;
  }

  bool Read(const Json& j, float& out, const std::string& path) {
    if (j.is_number()) {
      double value = j.get<double>();
      // The range is tested before the cast, because converting a double beyond the float range is
      // undefined. For example 1e39 exceeds the largest float, about 3.4e38, and is refused.
      if (std::fabs(value) <= std::numeric_limits<float>::max()) {
        out = static_cast<float>(value);
        return true;
      }
    }
    Warn(path, "a number", j, "the field keeps its value");
    return false;
  }

  // A path cut at a bad entry still names a real position, only a less deep one.
  bool Read(const Json& j, std::vector<int32_t>& out, const std::string& path) {
    // Null is refused here, while the other lists take it as empty; a path already in memory then
    // stays.
    if (!IsList(j, path)) return false;
    std::vector<int32_t> list;
    for (size_t i = 0; i < j.size(); ++i) {
      std::optional<int32_t> value = WholeNumber(j[i]);
      if (!value) {
        Warn(Platform::Format("{0}[{1}]", path, i), "a whole number", j[i], "the path is cut there");
        // Stops rather than skips, since each position has its own meaning. [1, 4, "x", 7] gives
        // [1, 4]; skipping would give [1, 4, 7] and move the 7 to a place it was not stored for.
        break;
      }
      list.push_back(*value);
    }
    out = std::move(list);
    return true;
  }

  bool Read(const Json& j, std::vector<std::string>& out, const std::string& path) {
    if (j.is_null()) {
      out.clear();
      return true;
    }
    if (!IsList(j, path)) return false;
    std::vector<std::string> list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Unlike the path, these lists close up around a bad entry: ["a", 5, "b"] gives ["a", "b"],
      // and the warning names index 1 as stored.
      if (j[i].is_string())
        list.push_back(j[i].get<std::string>());
      else
        Warn(Platform::Format("{0}[{1}]", path, i), "a string", j[i], "the entry is left out");
    }
    out = std::move(list);
    return true;
  }

  // Reads through the plain list overload and assigns only on success, so a wrong type leaves even
  // a nullopt as it was. A stored null or [] gives an empty list, not nullopt.
  bool Read(const Json& j, std::optional<std::vector<std::string>>& out, const std::string& path) {
    std::vector<std::string> list = out ? *out : std::vector<std::string>();
    if (!Read(j, list, path)) return false;
    out = std::move(list);
    return true;
  }

  template <class T>
  requires std::is_same_v<T, TriggerData> || std::is_same_v<T, ChatData>
  bool Read(const Json& j, std::vector<T>& out, const std::string& path) {
    if (j.is_null()) {
      out.clear();
      return true;
    }
    if (!IsList(j, path)) return false;
    std::vector<T> list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      std::string itemPath = Platform::Format("{0}[{1}]", path, i);
      if (!j[i].is_object()) {
        Warn(itemPath, "an object", j[i], "the entry is left out");
        continue;
      }
      // The new element starts with its type's defaults, and these remain for keys that are
      // missing or have a wrong type. One bad field therefore costs that field, not the entry.
      T& item = list.emplace_back();
      ReadFields(j[i], item, itemPath + ".");
    }
    // The list is built aside and replaces the old one whole, so stored entries are never mixed
    // with those in memory.
    out = std::move(list);
    return true;
  }

  // Walks the record's own table and looks each key up, so the order of keys in the text does not
  // matter and unknown keys are never visited. The result of Read is not needed: a failed one has
  // already left its warning and the old value.
  template <class Record>
  void ReadFields(const Json& object, Record& record, const std::string& prefix) {
    VisitFields(record, [&](const char* key, auto& field) {
      auto it = object.find(key);
      if (it != object.end()) Read(*it, field, prefix + key);
    });
  }

 private:
  bool IsList(const Json& j, const std::string& path) {
    if (j.is_array()) return true;
    Warn(path, "a list", j, "the field keeps its value");
    return false;
  }

  // Accepts a whole value in any JSON number form: 12 and 12.0 both give 12, while 12.5,
  // 3000000000 and non-numbers give nullopt. Both limits are exact as doubles, so the comparisons
  // do not round.
  static std::optional<int32_t> WholeNumber(const Json& j) {
    constexpr double kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // Unsigned values are compared as uint64_t first; read as int64_t, a very large one could turn
    // negative and slip past the upper limit.
    if (j.is_number_unsigned()) {
      auto v = j.get<uint64_t>();
      if (v <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(v);
    } else if (j.is_number_integer()) {
      auto v = j.get<int64_t>();
      if (v >= static_cast<int64_t>(kMin) && v <= static_cast<int64_t>(kMax)) return static_cast<int32_t>(v);
    } else if (j.is_number_float()) {
      double v = j.get<double>();
      // NaN fails the floor comparison and infinity fails the limits, so the cast only sees values
      // that fit.
      if (std::floor(v) == v && v >= kMin && v <= kMax) return static_cast<int32_t>(v);
    }
    return std::nullopt;
  }

  std::vector<std::string>& warnings_;
};

// Must match the size of SaveManager::CharacterNames. If only that array grew, NextCharacter could
// store an index that ReadJson then rejects.
constexpr int32_t kCharacterCount = 4;

// A plain substring test, so "12" contains both "1" and "2"; an empty part is found in every text.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// Walks the history backwards, so the newest entry is kept first and each older one is tested only
// against newer ones already kept. With kept characterID "ab", an older entry whose chatID is "a"
// or "ab" is dropped. The cost grows with history length times kept entries.
std::vector<ChatData> SaveData::GetLastChatData() const {
  std::vector<ChatData> kept;
  for (auto it = chatDataList.rbegin(); it != chatDataList.rend(); ++it) {
    bool covered = std::any_of(kept.begin(), kept.end(),
                               [&](const ChatData& newer) { return Contains(newer.characterID, it->chatID); });
    if (!covered) kept.push_back(*it);
  }
  return kept;
}

// The reverse direction of containment from what one might expect: the argument is the longer
// text, so "ab" finds entries written by "a", "b" and "ab".
std::vector<ChatData> SaveData::GetChatDataCharacterId(std::string_view characterId) const {
  std::vector<ChatData> found;
  for (const ChatData& entry : chatDataList)
    if (Contains(characterId, entry.characterID)) found.push_back(entry);
  return found;
}

Json SaveData::ToJson() const {
  Json object = Json::object();
  VisitFields(*this, [&](const char* key, const auto& field) { object[key] = Write(field); });
  return object;
}

namespace {

// The stored text written straight from the record, byte for byte what
// JsonText::Dump(ToJson(), 4) gives, without building a JSON tree first: a
// save point writes thousands of flags, and the tree cost an allocation per
// key and value. A string that is not valid UTF-8 makes it give up (the
// tree's dump replaces such bytes).
class TextWriter {
 public:
  // Holds a reference to the output, which must outlive the writer. The text is usable only if
  // ok() is still true after the last Value call.
  explicit TextWriter(std::string& out) : out_(out) {}
  bool ok() const { return ok_; }

  void Value(const std::string& value) { String(value); }
  void Value(bool value) { out_ += value ? "true" : "false"; }
  void Value(int32_t value) {
    // The longest int32_t, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room; to_chars adds no terminator, hence the append by end pointer.
    char text[16];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out_.append(text, end);
  }
  // Goes through the tree's own number formatting, so both ways of writing give the same digits.
  void Value(float value) { out_ += Write(value).dump(); }
  void Value(const std::optional<std::vector<std::string>>& list) {
    if (list)
      Value(*list);
    else
      out_ += "[]";
  }
  template <class T>
  void Value(const std::vector<T>& list) {
    // An empty list stays "[]" on one line; the general path below would put a line break between
    // the brackets.
    if (list.empty()) {
      out_ += "[]";
      return;
    }
    out_ += "[\n";
    ++depth_;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out_ += ",\n";
      Indent();
      Value(list[i]);
    }
    --depth_;
    out_ += '\n';
    Indent();
    out_ += ']';
  }
  template <class T>
  requires std::is_same_v<T, SaveData> || std::is_same_v<T, TriggerData> || std::is_same_v<T, ChatData>
  void Value(const T& record) {
    out_ += "{\n";
    ++depth_;
    bool first = true;
    VisitFields(record, [&](const char* key, const auto& field) {
      if (!first) out_ += ",\n";
      first = false;
      Indent();
      out_ += '"';
      // Keys are copied without escaping, so those in the VisitFields tables must not contain
      // quotes, backslashes or control characters.
      out_ += key;
      out_ += "\": ";
      Value(field);
    });
    --depth_;
    out_ += '\n';
    Indent();
    out_ += '}';
  }

 private:
  // Four spaces per level: the record's fields are at depth 1 (4 spaces), triggerDataList entries
  // at depth 2 (8) and their fields at depth 3 (12).
  void Indent() { out_.append(static_cast<size_t>(depth_) * 4, ' '); }

  void String(std::string_view text) {
    out_ += '"';
    size_t i = 0;
    while (i < text.size()) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) {
        switch (c) {
          case '"':
            out_ += "\\\"";
            break;
          case '\\':
            out_ += "\\\\";
            break;
          case '\b':
            out_ += "\\b";
            break;
          case '\f':
            out_ += "\\f";
            break;
          case '\n':
            out_ += "\\n";
            break;
          case '\r':
            out_ += "\\r";
            break;
          case '\t':
            out_ += "\\t";
            break;
          default:
            // The remaining control characters need the four-digit form; byte 0x1f gives the
            // digits 001f, the high half from c >> 4 and the low half from c & 15.
            if (c < 0x20) {
              static constexpr char kHex[] = "0123456789abcdef";
              out_ += "\\u00";
              out_ += kHex[c >> 4];
              out_ += kHex[c & 15];
            } else {
              out_ += static_cast<char>(c);
            }
        }
        ++i;
        continue;
      }
      const size_t length = Utf8Length(text, i);
      if (length == 0) {
        // Leaves the string without its closing quote. Nothing sets ok_ back to true, so
        // ToJsonText discards the whole text, however much is appended afterwards.
        ok_ = false;
        return;
      }
      out_.append(text.substr(i, length));
      i += length;
    }
    out_ += '"';
  }

  // The length of the well-formed UTF-8 sequence at `i`, or 0.
  static size_t Utf8Length(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t lowest;
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 would pass
    // 0x10FFFF, so neither has a branch.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2, lowest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, lowest = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, lowest = 0x10000;
    } else {
      return 0;
    }
    if (i + length > text.size()) return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for length 2, 3 or 4.
    // For E2 82 AC the point grows from 0x2 to 0x82 to 0x20AC.
    uint32_t point = c & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return 0;
      point = (point << 6) | (next & 0x3F);
    }
    // Refuses what the byte pattern alone lets through: E0 80 80 decodes to 0, below the lowest
    // 0x800 for three bytes; ED A0 80 is the surrogate 0xD800; F4 90 80 80 is 0x110000.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
  }

  std::string& out_;
  int depth_ = 0;
  bool ok_ = true;
};

}  // namespace

std::string SaveData::ToJsonText() const {
  std::string text;
  // Only an estimate to avoid repeated growth; longer text still fits, as the string grows by
  // itself.
  text.reserve(256 + triggerDataList.size() * 64 + chatDataList.size() * 128);
  TextWriter writer(text);
  writer.Value(*this);
  if (writer.ok()) return text;
  return JsonText::Dump(ToJson(), 4);
}

std::string SaveData::ToCompactJsonText() const { return JsonText::Dump(ToJson()); }

// Refuses bad text before any field is touched; only a parsed value reaches ReadJson.
SaveData::ReadResult SaveData::ReadJsonText(std::string_view text) {
  ReadResult result;
  std::optional<Json> stored = JsonText::Parse(text, result.error);
  if (!stored) {
    result.error = "not valid JSON: " + result.error;
    return result;
  }
  return ReadJson(*stored);
}

SaveData::ReadResult SaveData::ReadJson(const Json& stored) {
  ReadResult result;
  if (!stored.is_object()) {
    result.error = "not a JSON object but " + Platform::JsonKindName(stored);
    return result;
  }
  // From here on the record counts as read, whatever warnings follow: a bad field never refuses
  // the whole record.
  result.read = true;
  Reader reader(result.warnings);
  // Remembered before reading, because ReadFields overwrites the index with any int32_t. A stored
  // 7 is put back to this value with a warning, while the other fields keep what was read.
  int32_t character = currentCharacterID;
  reader.ReadFields(stored, *this, "");
  // The character index selects tables and content; one out of range would
  // break every later lookup.
  if (currentCharacterID < 0 || currentCharacterID >= kCharacterCount) {
    result.warnings.push_back(
        Platform::Format("currentCharacterID: {0} names no playable character (0 to {1}); the field keeps its value",
                         currentCharacterID, kCharacterCount - 1));
    currentCharacterID = character;
  }
  return result;
}

// The character decides first, then the first differing path position, then length: [2, 5] is
// above [2, 3, 9], and [2, 5, 1] is above [2, 5].
bool operator>(const SaveData& a, const SaveData& b) {
  if (a.currentCharacterID != b.currentCharacterID) return a.currentCharacterID > b.currentCharacterID;
  const auto& x = a.actionDataList;
  const auto& y = b.actionDataList;
  size_t common = std::min(x.size(), y.size());
  for (size_t i = 0; i < common; ++i)
    if (x[i] != y[i]) return x[i] > y[i];
  return x.size() > y.size();
}

bool operator<(const SaveData& a, const SaveData& b) {
  if (a.currentCharacterID != b.currentCharacterID) return a.currentCharacterID < b.currentCharacterID;
  const auto& x = a.actionDataList;
  const auto& y = b.actionDataList;
  size_t common = std::min(x.size(), y.size());
  for (size_t i = 0; i < common; ++i)
    if (x[i] != y[i]) return x[i] < y[i];
  // Not the mirror of operator>: [2, 5, 1] > [2, 5] is true, yet [2, 5] < [2, 5, 1] is false.
  // Swapping the operands and the operator can therefore change the answer.
  return false;
}

}  // namespace Persistence
