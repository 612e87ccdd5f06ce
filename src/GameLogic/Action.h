#pragma once
// Action: base of every story step. A step does its work in Execute() and
// reports through IsExecuting() whether it is still busy; whoever executed it
// polls that once per frame. A step finishes inside Execute() (it never sets
// the flag, or sets and clears it within the call), or it calls
// StartExecution() and later, from a routine or a callback, CompleteExecution().
//
// The story position is a path of integers in the save record; sequences,
// splitters, choices and chat answers take part in it through SetSaveIndex(),
// ResetSaveIndex() and Load(i).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"

namespace GameLogic {

class ActionSequence;

class IAction {
 public:
  virtual ~IAction() = default;
  virtual bool IsExecuting() const = 0;
  virtual void Execute() = 0;
};

class Action : public Platform::Behaviour, public IAction {
  PLATFORM_OBJECT(Action, Platform::Behaviour)

 public:
  // The sequence that last executed this step; null when none did or when the
  // step's object has been disabled since.
  ActionSequence* Parent() const;
  void SetParent(ActionSequence* parent);

  bool IsExecuting() const override { return _isExecuting; }
  void Execute() override {}
  // Execute() as a parent runs its step: the observer, when one is set,
  // hears of it first (coverage runs list every step that ran).
  void Run();
  using RunObserver = std::function<void(const Action&)>;
  static void ObserveRuns(RunObserver observer);

  // The plain steps below this one in execution order; a plain step is its own
  // tree.
  virtual std::vector<Action*> GetActionsTree();
  // Appends this step's entries to the save path (nothing for a plain step).
  virtual void SetSaveIndex() {}
  virtual void ResetSaveIndex() {}
  // Entry `i` of the save path belongs to this step. A plain step takes no
  // entries, so being handed one means the path does not fit the story.
  virtual void Load(int i);

  // Dialog steps (a character's line, a choice, a narrative line) override
  // this; stepping back stops only at them.
  virtual bool IsDialogStep() const { return false; }

  // "<current chapter>_<parent object>_<own object>_<parent's sibling index>".
  std::string GetHashId() const;

  // The save path of the current record.
  static std::vector<int32_t>& SavePath();
  // "[2, 1, 1]" for logs.
  static std::string PathText(const std::vector<int32_t>& path);
  // What a sequence or branch would run now: the step is enabled and its
  // object is active (a step on an inactive object cannot run its routines).
  static bool IsRunnable(const Action* action);

 protected:
  friend class ChildSavePath;
  virtual void StartExecution() { _isExecuting = true; }
  virtual void CompleteExecution() { _isExecuting = false; }
  // Reports an entry that names nothing at this level; the story resumes at
  // this step from its beginning.
  void WarnPathDoesNotFit(int i, const char* why) const;

  void OnDisable() override;

 private:
  bool _isExecuting = false;
  Platform::Ref<ActionSequence> parent_;
};

}  // namespace GameLogic
