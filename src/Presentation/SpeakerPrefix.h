#pragma once
// Screenplay lines in the string tables begin with their speaker and
// emotion ("Хлои (весел): Привет!") because the story generator reads them
// there. The player never sees that prefix: whatever a dialog window puts on
// screen goes through Strip().
#include <string>
#include <string_view>

namespace Presentation {

class SpeakerPrefix {
 public:
  // Longest speaker name taken for a prefix, in characters, and its words.
  static constexpr int maxNameLength = 32;
  static constexpr int maxNameWords = 4;

  // The line without a leading "<name> (<emotion>): " or "<name>: ". A name
  // is one to four words without sentence punctuation, beginning with a
  // letter; in the form without an emotion every word begins with a capital
  // ("Мистер Пристли: "), so "Он сказал: " stays. The colon must be followed
  // by a space or end the line. Anything else is returned unchanged.
  static std::string Strip(std::string_view line);
  // The length in bytes of the prefix Strip() would drop (0 when none).
  static size_t PrefixLength(std::string_view line);
};

}  // namespace Presentation
