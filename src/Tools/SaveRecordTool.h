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
// The store is DIR/prefs.sqlite3. The command line is App/Tool's.
#include <filesystem>
#include <ostream>
#include <string>

namespace Tools {

class SaveRecordTool {
 public:
  enum class Action { Show, Export, Import };
  struct Request {
    Action action = Action::Show;
    std::filesystem::path file;  // what import stores
    std::filesystem::path profile;
    std::string slot;  // empty: the record itself
  };

  // Exit status: 0 done, 1 refused or failed.
  static int Run(const Request& request, std::ostream& out, std::ostream& err);
};

}  // namespace Tools
