#pragma once
// Runs one of its branches by a story flag: the first flag whose name
// contains triggerID gives the branch number; no flag means branch 0. The
// branch taken is part of the save path, so a resumed story takes it again
// without looking at the flags.
#include <string>
#include <vector>

#include "GameLogic/Action.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionTriggerSplitter : public Action {
  PLATFORM_OBJECT(ActionTriggerSplitter, Action)

 public:
  std::string triggerID;
  std::vector<Platform::Ref<Action>> actions;
  // The branch taken; -1 while undecided.
  int currentActionIndex = -1;

  // Null while undecided or when the branch has gone.
  Action* CurrentAction() const;

  void Execute() override;
  void SetSaveIndex() override;
  void Load(int i) override;

 private:
  // The branch named by the flag; 0 (with a warning) for a value that is not
  // a whole number or names no branch.
  int DecideBranch() const;
  Platform::Routine BranchRoutine(Platform::Ref<Action> branch);
};

}  // namespace GameLogic
