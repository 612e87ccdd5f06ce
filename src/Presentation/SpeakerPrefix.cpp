#include "Presentation/SpeakerPrefix.h"

#include <algorithm>

namespace Presentation {

namespace {

// The code point at `i` and its length in bytes; a broken sequence reads as
// one byte of value 0xFFFD so it can never count as a letter.
char32_t Decode(std::string_view s, size_t i, size_t& length) {
  length = 1;
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return b;
  const size_t extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
  if (extra == 0 || i + extra >= s.size()) return 0xFFFD;
  char32_t cp = b & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
  }
  length = extra + 1;
  return cp;
}

bool IsUpper(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0x0410 && c <= 0x042F) || c == 0x0401; }

bool IsLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x0400 && c <= 0x04FF);
}

// Characters that end or interrupt a sentence: a name never holds them.
bool IsSentencePunctuation(char32_t c) {
  switch (c) {
    case '.':
    case ',':
    case '!':
    case '?':
    case ';':
    case ':':
    case '"':
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
    case 0x00AB:
    case 0x00BB:
    case 0x2026:
    case 0x2014:
    case 0x201C:
    case 0x201D:
    case 0x201E:
      return true;
    default:
      return false;
  }
}

// Whether `name` can be a speaker's name. `capitalWords` for the form
// without an emotion, where ordinary words before a colon ("Он сказал:")
// are likelier: there every word must begin with a capital letter.
bool IsName(std::string_view name, bool capitalWords) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
  int characters = 0;
  int words = 1;
  bool wordStart = true;
  for (size_t i = 0; i < name.size();) {
    size_t length = 1;
    const char32_t c = Decode(name, i, length);
    i += length;
    ++characters;
    if (c == 0xFFFD || c == '\t' || c == '\n' || c == '\r' || IsSentencePunctuation(c)) return false;
    if (c == ' ') {
      if (wordStart) return false;  // two spaces in a row
      ++words;
      wordStart = true;
      continue;
    }
    if (wordStart) {
      if (!IsLetter(c) && !(words > 1 && c >= '0' && c <= '9')) return false;
      if (capitalWords && IsLetter(c) && !IsUpper(c)) return false;
      wordStart = false;
    }
  }
  return characters <= SpeakerPrefix::maxNameLength && words <= SpeakerPrefix::maxNameWords;
}

}  // namespace

size_t SpeakerPrefix::PrefixLength(std::string_view line) {
  // The colon that ends a prefix comes within the longest name plus an
  // emotion; looking further would only find colons inside the line.
  const size_t window = std::min<size_t>(line.size(), 256);
  const size_t colon = line.substr(0, window).find(':');
  if (colon == std::string_view::npos || colon == 0) return 0;
  size_t end = colon + 1;
  if (end < line.size() && line[end] != ' ') return 0;
  while (end < line.size() && line[end] == ' ') ++end;

  std::string_view head = line.substr(0, colon);
  if (head.back() == ')') {
    const size_t open = head.rfind('(');
    if (open == std::string_view::npos || open == 0) return 0;
    std::string_view emotion = head.substr(open + 1, head.size() - open - 2);
    if (emotion.empty() || emotion.find_first_of("():") != std::string_view::npos) return 0;
    std::string_view name = head.substr(0, open);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return IsName(name, false) ? end : 0;
  }
  return IsName(head, true) ? end : 0;
}

std::string SpeakerPrefix::Strip(std::string_view line) { return std::string(line.substr(PrefixLength(line))); }

}  // namespace Presentation
