#pragma once
// The save-path bookkeeping of a step that runs one child at a time and
// remembers which: a sequence's position, a splitter's branch, a choice's
// option. Its entry of the path names the child, and the child's own entries
// follow. Each such step keeps the index as its own field (-1: nothing run
// or decided yet) and leaves the writing and reading to this class.
//
//   void ActionTriggerSplitter::SetSaveIndex() { ChildSavePath::Write(currentActionIndex, CurrentAction()); }
//
// Beside each entry the record keeps the signature: the child's object name
// and the name of the step after it. Content edited between versions moves
// steps to other indices; reading then finds the saved names instead (see
// docs/story-engine.md, "Content that changed").
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic/Action.h"

namespace GameLogic {

class ChildSavePath {
 public:
  // The child at an index below the count; null for none, or one that has
  // gone.
  using ChildAt = std::function<Action*(int)>;
  // The object name of the child at an index below the count ("" for none).
  using NameAt = std::function<std::string(int)>;

  // Appends `index` with its signature (the child's name, the name of `next`,
  // the step after it), then the child's own entries. Nothing while `index`
  // is below 0: a resumed story starts the step afresh.
  static void Write(int index, Action* child, Action* next = nullptr);
  // The same for a level whose children are not steps (the chapters).
  static void WriteEntry(int index, const std::string& name, const std::string& next);
  // Clears the child's entries and the index.
  static void Reset(int& index, Action* child);
  // Empties the path and its signature.
  static void Clear();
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
  // The same for a sequence: a saved step that is gone from the content
  // resumes the sequence at the step that followed it (the result is that
  // step's index, count when it was the last, and its entries are not read).
  static std::optional<int> ReadStep(const Action& step, int i, int count, const ChildAt& childAt, const char* noChild);

  // Where entry `i` leads by the signature, for a level whose children are
  // named by `nameAt`: the saved index while it still leads to the saved
  // name, else the child with that name (found: true), else, with `sequence`,
  // the child named as the saved next step, or count when that was none
  // (found: false). Nullopt when there is no usable signature for the entry
  // (an older record, or a path written without one): the index stands.
  struct Match {
    int index = -1;
    bool found = true;
  };
  static std::optional<Match> MatchByName(int i, int count, const NameAt& nameAt, bool sequence,
                                          const std::string& where);

  // The saved names that were gone from the content since the last
  // TakeGone(), for the notice that the story moved on.
  static std::vector<std::string> TakeGone();

 private:
  // The rest of Read and ReadStep, once the signature has said which child
  // entry `i` names.
  static std::optional<int> ReadAt(const Action& step, int i, int entry, int count, const ChildAt& childAt,
                                   const char* noChild, const char* noSteps);
};

}  // namespace GameLogic
