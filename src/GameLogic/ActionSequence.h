#pragma once
// A step that runs the steps found on its child objects one after another,
// each after the previous one has stopped executing. Executing it again
// resumes after currentActionIndex, which is how a saved position resumes and
// how PreviousStep() restarts at an earlier line.
#include <vector>

#include "GameLogic/Action.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"

namespace Platform {
class GameObject;
}

namespace GameLogic {

class ActionSequence : public Action {
  PLATFORM_OBJECT(ActionSequence, Action)

 public:
  // Position in the step list of the step executed last; -1 before the first.
  int currentActionIndex = -1;

  void Execute() override;

  // The step at currentActionIndex; null while the index names no step (or
  // the step has been destroyed).
  Action* CurrentAction();

  std::vector<Action*> GetActionsTree() override;
  void SetSaveIndex() override;
  void ResetSaveIndex() override;
  void Load(int i) override;

  // Steps back to the dialog line before the current one, searching outwards
  // through the sequences that ran this one. Changes nothing when there is no
  // earlier line within the chapter's block.
  void PreviousStep();
  // Whether PreviousStep() would find an earlier line (what the step-back
  // control shows). Changes nothing.
  bool HasPreviousStep();
  // The innermost sequence below this one along the current steps.
  ActionSequence* GetLastSequence();

 protected:
  // The step list: found once, on first use, then kept.
  const std::vector<Platform::Ref<Action>>& GetActions();
  // The steps one child object contributes: its own enabled steps.
  virtual std::vector<Action*> FindActions(Platform::GameObject* rootObject);
  // Runs once, right before the step list is first looked for: the place to
  // build child objects that are made only when needed.
  virtual void PrepareActions() {}

 private:
  Platform::Routine ExecutionRoutine();
  struct EarlierLine {
    ActionSequence* sequence = nullptr;  // null: none
    int position = -1;
    std::vector<ActionSequence*> passed;  // sequences left on the way out
  };
  // The step-back search, outwards from this sequence; `log` writes each
  // step it passes to the log.
  EarlierLine FindEarlierLine(bool log);

  std::vector<Platform::Ref<Action>> _actions;
  bool actionsFound_ = false;
};

}  // namespace GameLogic
