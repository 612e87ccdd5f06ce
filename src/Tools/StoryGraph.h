#pragma once
// `storytool graph --content DIR --character NAME --out FILE.svg`: a
// character's story as a map, one column per chapter, read top to bottom.
// Runs of lines are one box; a choice opens its options side by side (a paid
// option is marked with its price) and they join again below; a splitter
// names the flag it reads; places, the messenger, mini-games and scenes have
// boxes of their own colours.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "Tools/StoryMap.h"

namespace Tools {

class StoryGraph {
 public:
  struct Request {
    std::filesystem::path content;
    std::string character;
    std::string language = "en";  // the texts of headers and options
    std::filesystem::path out;
  };

  // The SVG text of `map`; `text` gives the words for a key (empty: show the key).
  static std::string Svg(const StoryMap& map, const std::string& title,
                         const std::function<std::string(const std::string&)>& text);

  // Exit status: 0 written, 1 failed.
  static int Run(const Request& request, std::ostream& out, std::ostream& err);
};

}  // namespace Tools
