#pragma once
// Fixtures for story engine tests: an engine with an in-memory preferences
// store that can be "restarted" (a new engine over the same durable values),
// a probe step that records its executions and can be told when to finish,
// and helpers that build step trees in code.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Action.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"

namespace StoryTest {

// What the probes of the current engine did, in order: their object names.
std::vector<std::string>& Journal();
std::string JournalText();  // "A B C"

class StoryProbe : public GameLogic::Action {
  PLATFORM_OBJECT(StoryProbe, GameLogic::Action)

 public:
  // Stays executing until Finish().
  bool waits = false;
  // Counts as a dialog line for stepping back.
  bool dialog = false;
  int executions = 0;
  mutable int polls = 0;

  void Execute() override;
  bool IsExecuting() const override {
    ++polls;
    return Action::IsExecuting();
  }
  void Finish() { CompleteExecution(); }
  bool IsDialogStep() const override { return dialog; }
};

// An engine over an in-memory store; Restart() ends it as a kill would and
// starts a new one that finds what had been made durable.
class StoryRun {
 public:
  explicit StoryRun(std::map<std::string, std::string> durable = {});
  ~StoryRun();
  void Restart();
  Platform::Engine& Engine() { return *engine_; }
  Platform::MemoryPreferencesStore& Store() { return *store_; }
  void Frames(int n) { engine_->Run(n, 1.0f / 60.0f); }

 private:
  void Start(std::map<std::string, std::string> durable);
  std::unique_ptr<Platform::Engine> engine_;
  Platform::MemoryPreferencesStore* store_ = nullptr;
};

Platform::GameObject* Node(const std::string& name, Platform::GameObject* parent = nullptr);
template <class T>
T* Step(const std::string& name, Platform::GameObject* parent) {
  return Node(name, parent)->AddComponent<T>();
}
StoryProbe* Probe(const std::string& name, Platform::GameObject* parent, bool waits = false, bool dialog = false);

}  // namespace StoryTest
