#pragma once
// `storytool lint --content DIR`: checks the content the game reads, with
// the game's own readers (docs/generator.md lists the checks):
//   - every line of every string table in Resources/Text parses;
//   - the ru and en tables of the base and of each character have the same
//     keys;
//   - every key that a scene or template names in a key field exists in
//     both languages;
//   - every scene and template loads without a data error (unknown types
//     and fields, references, and sprites, clips, animators, fonts and
//     templates by resource name);
//   - every speaker of a dialog step has a figure, every background ID a
//     background object;
//   - the conversations of each screenplay and the chat steps of every
//     template: their shape, lines and answers with text, known partners;
//   - no line of a table's text is wider than the game draws on one line.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Tools {

class ContentLint {
 public:
  struct Report {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
  };

  static Report Check(const std::filesystem::path& content);
  // Prints the report. Exit status: 0 clean (warnings allowed), 1 errors.
  // With `accept`, the translations as they are now are recorded as agreeing
  // first (TranslationHashes).
  static int Run(const std::filesystem::path& content, std::ostream& out, bool accept = false);
};

}  // namespace Tools
