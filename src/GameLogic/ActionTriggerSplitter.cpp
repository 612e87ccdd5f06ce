/*
 * Picks one branch from the saved flags and holds the step until that branch stops executing.
 * Execute settles currentActionIndex, through DecideBranch if it is still negative, and hands the
 * chosen action to BranchRoutine. SetSaveIndex and Load carry the same index through the save
 * path, so Load has to come before Execute for a saved branch to be taken.
 */
#include "GameLogic/ActionTriggerSplitter.h"

#include <charconv>

#include "GameLogic/ChildSavePath.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace GameLogic {

REGISTER_TYPE(ActionTriggerSplitter) {
  type.Field("triggerID", &ActionTriggerSplitter::triggerID)
      .Field("actions", &ActionTriggerSplitter::actions)
      .Field("currentActionIndex", &ActionTriggerSplitter::currentActionIndex);
}

Action* ActionTriggerSplitter::CurrentAction() const {
  if (currentActionIndex < 0 || currentActionIndex >= static_cast<int>(actions.size())) return nullptr;
  return actions[currentActionIndex].get();
}

int ActionTriggerSplitter::DecideBranch() const {
  for (const auto& trigger : Persistence::SaveManager::SaveData().triggerDataList) {
    // A substring match: triggerID "door" accepts both "door" and "door_2", and whichever stands
    // earlier in the list decides.
    if (trigger.triggerID.find(triggerID) == std::string::npos) continue;
    const std::string& value = trigger.value;
    int branch = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), branch);
    // from_chars stops at the first character it cannot use, so "2x" parses as 2; comparing `end`
    // with the end of the text rejects it.
    if (error != std::errc() || end != value.data() + value.size() || value.empty()) {
      Platform::Log::Warning(
          "ActionTriggerSplitter at {0}: flag {1} has the value \"{2}\", not a whole number; taking branch 0",
          gameObject()->Path(), trigger.triggerID, value);
      return 0;
    }
    // With three branches the values 0 to 2 pass, while 3 and -1 fall back to 0.
    if (branch < 0 || branch >= static_cast<int>(actions.size())) {
      Platform::Log::Warning(
          "ActionTriggerSplitter at {0}: flag {1} = {2} names no branch (there are {3}); taking branch 0",
          gameObject()->Path(), trigger.triggerID, value, actions.size());
      return 0;
    }
    return branch;
  }
  return 0;
}

void ActionTriggerSplitter::Execute() {
  StartExecution();
  // An index already set, by Load or an earlier run, is kept and the flags are not read again.
  if (currentActionIndex < 0) currentActionIndex = DecideBranch();
  StartCoroutine(BranchRoutine(CurrentAction()));
}

// The branch is taken by value because the coroutine still needs its reference after each
// suspension.
Platform::Routine ActionTriggerSplitter::BranchRoutine(Platform::Ref<Action> branch) {
  // A branch that cannot run is passed over and the step completes at once.
  if (IsRunnable(branch.get())) {
    branch->Run();
    while (branch && branch->IsExecuting()) co_await Platform::NextFrame();
  }
  CompleteExecution();
}

void ActionTriggerSplitter::SetSaveIndex() { ChildSavePath::Write(currentActionIndex, CurrentAction()); }

void ActionTriggerSplitter::Load(int i) {
  // A branch number that names no branch leaves the splitter undecided: the
  // flags choose, as on a first run.
  if (auto entry = ChildSavePath::Read(
          *this, i, static_cast<int>(actions.size()), [this](int k) { return actions[k].get(); },
          "no branch with that number"))
    currentActionIndex = *entry;
}

}  // namespace GameLogic
