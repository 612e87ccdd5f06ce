#pragma once
// A string-keyed store of string values kept in an XML file with an
// integrity sum, so that a damaged or edited file is discarded on loading
// (docs/dictionary-file.md has the file form and the hash).
//
//   <items>
//     <item>
//       <key>coins</key>
//       <value>12</value>
//     </item>
//     <item>
//       <key>___HASH___</key>
//       <value>-1732884954</value>
//     </item>
//   </items>
//
// The sum is the wrapping 32-bit sum of the FNV-1a hash of every key and
// every present value, the sum entry excepted. Numbers are written in one
// invariant form (a point for decimals, no group separators) whatever the
// device's language. Files are replaced atomically.
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Platform/Core/FloatText.h"
#include "Platform/Core/Log.h"

namespace Persistence {

class DictionaryFile {
 public:
  static constexpr const char* CHECK_HASH_KEY = "___HASH___";

  // One entry of the file form.
  struct item {
    std::string key;
    std::optional<std::string> value;
  };

  // The 32-bit string hash of keys and values: FNV-1a over the UTF-8 bytes.
  static uint32_t StringHash(std::string_view text);
  // The integrity sum of the entries (the sum entry excepted), as it is written.
  int32_t ComputeHash() const;

  bool IsSuccessfullyLoaded() const { return isSuccessfullyLoaded_; }
  bool HasHashError() const { return hasHashError_; }
  // The entries in enumeration order (sorted by key), the sum entry included
  // after a save or a load.
  const std::map<std::string, std::optional<std::string>>& Dict() const { return dict; }

  // Keys and values must be valid UTF-8 without NUL characters (the file
  // could not hold them); others are refused with an error and change nothing.
  void SetValue(const std::string& key, const std::string& value);
  void SetValue(const std::string& key, const char* value) { SetValue(key, std::string(value)); }
  void SetValue(const std::string& key, const std::vector<std::string>& value);
  void SetValue(const std::string& key, const std::vector<int>& value);
  template <class T>
  requires std::is_arithmetic_v<T>
  void SetValue(const std::string& key, T value) { SetValue(key, ToText(value)); }

  bool HasKey(const std::string& key) const { return dict.contains(key); }
  void RemoveKey(const std::string& key) { dict.erase(key); }
  void Clear() { dict.clear(); }
  int Count() const;
  bool IsEmpty() const { return Count() == 0; }

  // The stored text (empty for an entry without a value), or defaultValue.
  std::string GetValue(const std::string& key, const std::string& defaultValue) const;
  // The stored text converted to T, or defaultValue when the key is absent.
  // A text that does not convert is logged as an error and gives defaultValue.
  template <class T>
  requires std::is_arithmetic_v<T> T GetValue(const std::string& key, T defaultValue)
  const {
    auto it = dict.find(key);
    if (it == dict.end()) return defaultValue;
    std::optional<T> parsed = FromText<T>(it->second.value_or(""));
    if (!parsed) {
      Platform::Log::Error("DictionaryFile: the value \"{0}\" of key \"{1}\" is not a {2}", it->second.value_or(""),
                           key, TypeName<T>());
      return defaultValue;
    }
    return *parsed;
  }
  int AddInt(const std::string& key, int value);
  std::vector<std::string> GetArrayValue(
      const std::string& key, const std::optional<std::vector<std::string>>& defaultValue = std::nullopt) const;
  std::vector<int> GetIntArrayValue(const std::string& key,
                                    const std::optional<std::vector<int>>& defaultValue = std::nullopt) const;

  // Stores the sum, then replaces the file atomically (creating its folder).
  // False, with an error in the log, when the file could not be written.
  bool SaveToFile(const std::string& filename);
  // See the class comment; failures leave the store empty.
  void LoadFromFile(const std::string& filename);
  // The file form of the current entries (the sum entry as stored).
  std::string ToXml() const;

  void DebugDump() const;

  // The invariant text forms used for numbers.
  template <class T>
  static std::string ToText(T value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
      return Platform::FloatText::Format(value);
    } else {
      char text[64];
      auto [end, error] = std::to_chars(text, text + sizeof text, value);
      return error == std::errc() ? std::string(text, end) : std::string();
    }
  }
  template <class T>
  static std::optional<T> FromText(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
      if (EqualsIgnoringCase(text, "true")) return true;
      if (EqualsIgnoringCase(text, "false")) return false;
      return std::nullopt;
    } else {
      if (!text.empty() && text.front() == '+') text.remove_prefix(1);
      T value{};
      if constexpr (std::is_floating_point_v<T>) {
        auto [end, error] = Platform::FloatText::Parse(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
      } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
      }
      return value;
    }
  }

 private:
  static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
  template <class T>
  static const char* TypeName() {
    if constexpr (std::is_same_v<T, bool>)
      return "bool";
    else if constexpr (std::is_floating_point_v<T>)
      return "number";
    else
      return "whole number";
  }
  // Refuses (with an error) what the file form cannot hold.
  static bool IsStorable(const std::string& text, const char* what, const std::string& key);
  bool Parse(const std::string& bytes, const std::string& filename,
             std::map<std::string, std::optional<std::string>>& out) const;

  std::map<std::string, std::optional<std::string>> dict;
  bool isSuccessfullyLoaded_ = false;
  bool hasHashError_ = false;
};

}  // namespace Persistence
