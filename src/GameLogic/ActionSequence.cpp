#include "GameLogic/ActionSequence.h"

#include "GameLogic/Chapter.h"
#include "GameLogic/ChildSavePath.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace GameLogic {

REGISTER_TYPE(ActionSequence) {
  type.Field("currentActionIndex", &ActionSequence::currentActionIndex)
      .Method("Execute", &ActionSequence::Execute)
      .Method("PreviousStep", &ActionSequence::PreviousStep)
      .Method("ResetSaveIndex", &ActionSequence::ResetSaveIndex);
}

const std::vector<Platform::Ref<Action>>& ActionSequence::GetActions() {
  if (actionsFound_) return _actions;
  actionsFound_ = true;
  PrepareActions();
  if (Platform::GameObject* self = gameObject()) {
    for (const auto& child : self->Children()) {
      if (!child->activeInHierarchy()) continue;
      for (Action* action : FindActions(child.get())) _actions.emplace_back(action);
    }
  }
  return _actions;
}

std::vector<Action*> ActionSequence::FindActions(Platform::GameObject* rootObject) {
  std::vector<Action*> found;
  for (Action* action : rootObject->GetComponents<Action>())
    if (action->enabled()) found.push_back(action);
  return found;
}

Action* ActionSequence::CurrentAction() {
  const auto& actions = GetActions();
  if (currentActionIndex < 0 || currentActionIndex >= static_cast<int>(actions.size())) return nullptr;
  return actions[currentActionIndex].get();
}

void ActionSequence::Execute() { StartCoroutine(ExecutionRoutine()); }

Platform::Routine ActionSequence::ExecutionRoutine() {
  StartExecution();
  const auto& actions = GetActions();
  // The index is the position of the step run last, so passing over a
  // disabled step never lets it drift from the step it names.
  for (int position = currentActionIndex + 1; position < static_cast<int>(actions.size()); ++position) {
    Platform::Ref<Action> step = actions[position];
    if (!IsRunnable(step.get())) continue;
    step->SetParent(this);
    currentActionIndex = position;
    step->Run();
    while (step && step->IsExecuting()) co_await Platform::NextFrame();
  }
  CompleteExecution();
}

std::vector<Action*> ActionSequence::GetActionsTree() {
  std::vector<Action*> tree;
  for (const auto& step : GetActions()) {
    Action* action = step.get();
    if (!action || action == this || !action->enabled()) continue;
    std::vector<Action*> below = action->GetActionsTree();
    tree.insert(tree.end(), below.begin(), below.end());
  }
  return tree;
}

void ActionSequence::SetSaveIndex() { ChildSavePath::Write(currentActionIndex, CurrentAction()); }

void ActionSequence::ResetSaveIndex() { ChildSavePath::Reset(currentActionIndex, CurrentAction()); }

void ActionSequence::Load(int i) {
  const auto& actions = GetActions();
  const auto entry = ChildSavePath::Read(
      *this, i, static_cast<int>(actions.size()), [&actions](int k) { return actions[k].get(); },
      "no step at that position");
  if (!entry) return;
  // The saved step runs again from its beginning. A position that belongs to
  // content that has changed runs this sequence from its first step, the
  // deepest place the path still names.
  currentActionIndex = *entry < 0 ? -1 : *entry - 1;
}

ActionSequence* ActionSequence::GetLastSequence() {
  ActionSequence* sequence = this;
  while (auto* inner = dynamic_cast<ActionSequence*>(sequence->CurrentAction())) {
    if (inner == sequence) break;
    sequence = inner;
  }
  return sequence;
}

ActionSequence::EarlierLine ActionSequence::FindEarlierLine(bool log) {
  EarlierLine found;
  ActionSequence* sequence = this;
  while (sequence) {
    const auto& actions = sequence->GetActions();
    for (int position = sequence->currentActionIndex - 1; position >= 0; --position) {
      Action* step = position < static_cast<int>(actions.size()) ? actions[position].get() : nullptr;
      if (log) Platform::Log::Info("PreviousStep: {0}", step ? step->gameObject()->name() : std::string("(missing)"));
      if (!step || !step->IsDialogStep() || !IsRunnable(step)) continue;
      found.sequence = sequence;
      found.position = position;
      return found;
    }
    ActionSequence* parent = sequence->Parent();
    if (!parent || dynamic_cast<Chapter*>(parent)) break;
    found.passed.push_back(sequence);
    sequence = parent;
  }
  found.passed.clear();
  return found;
}

bool ActionSequence::HasPreviousStep() { return FindEarlierLine(false).sequence != nullptr; }

void ActionSequence::PreviousStep() {
  // Search first, change afterwards: a search that finds no earlier line must
  // leave every running sequence as it was, or the story would stall.
  EarlierLine earlier = FindEarlierLine(true);
  if (!earlier.sequence) {
    Platform::Log::Info("PreviousStep: no earlier dialog step before {0}", gameObject()->Path());
    return;
  }
  // Sequences left on the way out run from their first step when the story
  // reaches them again: everything in them came after this line.
  for (ActionSequence* inner : earlier.passed) {
    inner->StopAllCoroutines();
    inner->currentActionIndex = -1;
  }
  earlier.sequence->currentActionIndex = earlier.position - 1;
  earlier.sequence->StopAllCoroutines();
  earlier.sequence->Run();
}

}  // namespace GameLogic
