/*
 * Answers every call alike: Main ignores its arguments, writes Usage to err, returns 2.
 */
#include "GameLogic/ContentLint.h"

namespace GameLogic {

std::string ContentLint::Usage() { return "usage: storytool lint --content DIR\n"; }

int ContentLint::Main(std::span<const std::string>, std::ostream&, std::ostream& err) {
  err << Usage();
  return 2;
}

}  // namespace GameLogic
