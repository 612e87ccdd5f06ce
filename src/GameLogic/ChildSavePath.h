#pragma once
// The save-path bookkeeping of a step that runs one child at a time and
// remembers which: a sequence's position, a splitter's branch, a choice's
// option. Its entry of the path names the child, and the child's own entries
// follow. Each such step keeps the index as its own field (-1: nothing run
// or decided yet) and leaves the writing and reading to this class.
//
//   void ActionTriggerSplitter::SetSaveIndex() { ChildSavePath::Write(currentActionIndex, CurrentAction()); }
#include <functional>
#include <optional>

#include "GameLogic/Action.h"

namespace GameLogic {

class ChildSavePath {
 public:
  // The child at an index below the count; null for none, or one that has
  // gone.
  using ChildAt = std::function<Action*(int)>;

  // Appends `index`, then the child's own entries. Nothing while `index` is
  // below 0: a resumed story starts the step afresh.
  static void Write(int index, Action* child);
  // Clears the child's entries and the index.
  static void Reset(int& index, Action* child);
  // What entry `i` of the save path names for `step`, whose children are
  // 0..count-1:
  // - nullopt when the path ends before entry `i` (the step stays as it is);
  // - -1 when the entry names no child (reported with `noChild`; the step
  //   starts afresh);
  // - otherwise the child's index, once the child has read the entries
  //   after `i`.
  // A null child counts as naming no child, unless `noSteps` is given (a
  // choice's option may have no step): the index then stands, and entries
  // below it are reported with `noSteps`.
  static std::optional<int> Read(const Action& step, int i, int count, const ChildAt& childAt, const char* noChild,
                                 const char* noSteps = nullptr);
};

}  // namespace GameLogic
