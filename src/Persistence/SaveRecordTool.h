#pragma once
// `storytool save`: reads and writes a profile's stored save record with the
// same reader and store logic as the game.
//
//   storytool save show   --profile DIR [--slot NAME]   the record as the game reads it, pretty
//   storytool save export --profile DIR [--slot NAME]   the stored text, byte for byte
//   storytool save import FILE --profile DIR [--slot NAME]
//       stores FILE as the record; a file that is not a valid record is
//       refused with the reason and the store is not touched
//
// The store is DIR/prefs.sqlite3. Exit status: 0 done, 1 refused or failed,
// 2 wrong command line.
#include <ostream>
#include <span>
#include <string>

namespace Persistence {

class SaveRecordTool {
 public:
  static int Main(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
  static std::string Usage();
};

}  // namespace Persistence
