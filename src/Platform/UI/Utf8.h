#pragma once
// UTF-8 walking for line breaking and text input. Invalid bytes count as one
// character each (shown as U+FFFD by the font code) so broken text never
// loops or cuts a sequence in half.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

class Utf8 {
 public:
  // Bytes taken by the character starting at `index` (at least 1); `valid`
  // tells whether they form a well-formed sequence.
  static size_t SequenceLength(std::string_view text, size_t index, bool* valid = nullptr);
  static size_t CountCharacters(std::string_view text);
  // Every byte belongs to a well-formed sequence (no overlong forms, no
  // surrogates, nothing past U+10FFFF).
  static bool IsValid(std::string_view text);
  // Byte offset where the last character before `end` starts.
  static size_t PreviousBoundary(std::string_view text, size_t end);
  // The text with invalid bytes and control characters removed (line breaks
  // kept when `keepNewlines`).
  static std::string Clean(std::string_view text, bool keepNewlines);
  // The first `count` characters.
  static std::string_view Prefix(std::string_view text, size_t count);
};

}  // namespace Platform
