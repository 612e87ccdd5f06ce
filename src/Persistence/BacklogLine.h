#pragma once
// One line of the backlog: a line the player has read in the current chapter.
// Kept as string-table keys, so the backlog reads in whatever language the
// game shows when it is opened.
#include <string>

namespace Persistence {

class BacklogLine {
 public:
  // The speaker's character ID ("" for narration, "SYSTEM_MESSAGE" for a
  // system line of the messenger).
  std::string speaker;
  // The line's string-table key.
  std::string key;

  bool operator==(const BacklogLine&) const = default;
};

}  // namespace Persistence
