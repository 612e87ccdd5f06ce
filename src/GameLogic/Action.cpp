/*
 * Gives story steps their shared parts: running under an observer, the link to the parent
 * sequence, and access to the saved path. Run is the entry that reports a step; a direct call to
 * Execute bypasses the observer. The defaults here suit a step without children, which is its own
 * tree and takes no path entry.
 */
#include "GameLogic/Action.h"

#include "GameLogic/ActionSequence.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"

namespace GameLogic {

REGISTER_TYPE(Action) { type.Method("Execute", &Action::Execute); }

namespace {
Action::RunObserver& Observer() {
  // One observer for all steps; setting another replaces it, and an empty one turns observing off.
  static Action::RunObserver observer;
  return observer;
}
}  // namespace

void Action::Run() {
  if (const RunObserver& observer = Observer()) observer(*this);
  Execute();
}

void Action::ObserveRuns(RunObserver observer) { Observer() = std::move(observer); }

ActionSequence* Action::Parent() const { return parent_.get(); }

void Action::SetParent(ActionSequence* parent) { parent_ = parent; }

std::vector<Action*> Action::GetActionsTree() { return {this}; }

void Action::Load(int i) { WarnPathDoesNotFit(i, "the step takes no position"); }

void Action::OnDisable() {
  parent_ = nullptr;
  // Routines stop with their object and could no longer clear the flag, so a parent polling it
  // would wait on. CompleteExecution is not called, so its overrides do not run.
  _isExecuting = false;
}

std::string Action::GetHashId() const {
  std::string chapter;
  if (ChapterManager* manager = ChapterManager::Instance())
    if (Chapter* current = manager->CurrentChapter()) chapter = current->ID();
  std::string parentName;
  int parentSibling = 0;
  if (Platform::GameObject* parent = gameObject()->parent()) {
    parentName = parent->name();
    parentSibling = parent->transform()->GetSiblingIndex();
  }
  // Built from names and the parent's place, for example "ch1_Intro_Line_2"; renaming or
  // reordering these objects changes the id.
  return Platform::Format("{0}_{1}_{2}_{3}", chapter, parentName, gameObject()->name(), parentSibling);
}

std::vector<int32_t>& Action::SavePath() { return Persistence::SaveManager::SaveData().actionDataList; }

std::string Action::PathText(const std::vector<int32_t>& path) {
  std::string text = "[";
  for (size_t i = 0; i < path.size(); ++i) {
    if (i) text += ", ";
    text += std::to_string(path[i]);
  }
  return text + "]";
}

bool Action::IsRunnable(const Action* action) {
  return action && action->enabled() && action->gameObject() && action->gameObject()->activeInHierarchy();
}

void Action::WarnPathDoesNotFit(int i, const char* why) const {
  const auto& path = SavePath();
  Platform::Log::Warning("Saved story position {0} does not fit the story: entry {1} ({2}) at {3}: {4}; resuming there",
                         PathText(path), i, i < static_cast<int>(path.size()) ? path[i] : 0, gameObject()->Path(), why);
}

}  // namespace GameLogic
