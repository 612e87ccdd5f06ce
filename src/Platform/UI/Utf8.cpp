/*
 * Splits byte strings into UTF-8 characters. SequenceLength decides each step, and the other
 * functions walk forward from offset 0 with it, so they agree on where characters begin. It
 * returns at least 1 even for a bad byte, which is what lets those loops end on broken input.
 */
#include "Platform/UI/Utf8.h"

namespace Platform {

size_t Utf8::SequenceLength(std::string_view text, size_t index, bool* valid) {
  auto fail = [valid]() -> size_t {
    if (valid) *valid = false;
    return 1;
  };
  if (valid) *valid = true;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the byte without a bounds check, so `index` must be below text.size().
  unsigned char lead = byte(index);
  if (lead < 0x80) return 1;
  size_t length;
  char32_t cp;
  // C0 and C1 could only start overlong two-byte forms; leaving them out here means length 2 needs
  // no overlong check below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return fail();
  }
  if (index + length > text.size()) return fail();
  for (size_t k = 1; k < length; ++k) {
    unsigned char c = byte(index + k);
    if ((c & 0xC0) != 0x80) return fail();
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF.
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return fail();
  return length;
}

size_t Utf8::CountCharacters(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++count;
  return count;
}

bool Utf8::IsValid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    bool valid = true;
    i += SequenceLength(text, i, &valid);
    if (!valid) return false;
  }
  return true;
}

size_t Utf8::PreviousBoundary(std::string_view text, size_t end) {
  if (end == 0) return 0;
  // Walk forward: a backward scan cannot tell stray continuation bytes apart.
  size_t last = 0;
  // For "aé" (three bytes) and `end` 3, i takes 0 and 1 and stops at 3, leaving 1. `end` must not
  // exceed text.size().
  for (size_t i = 0; i < end; i += SequenceLength(text, i)) last = i;
  return last;
}

std::string Utf8::Clean(std::string_view text, bool keepNewlines) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool valid;
    size_t n = SequenceLength(text, i, &valid);
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool control = n == 1 && (c < 0x20 || c == 0x7F) && !(keepNewlines && c == '\n');
    if (valid && !control) out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string_view Utf8::Prefix(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t k = 0; k < count && i < text.size(); ++k) i += SequenceLength(text, i);
  return text.substr(0, i);
}

}  // namespace Platform
