#pragma once
// `storytool lint --content DIR`: checks the content the game reads.
#include <ostream>
#include <span>
#include <string>

namespace GameLogic {

class ContentLint {
 public:
  static int Main(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
  static std::string Usage();
};

}  // namespace GameLogic
