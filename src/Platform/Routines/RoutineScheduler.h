#pragma once
// Runs the routines of all components. Stopping a routine destroys its
// coroutine frame; a routine that stops itself ends at its next wait. No
// routine resumes once its component has gone.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"

namespace Platform {

class Component;

struct RoutineState {
  Routine::Handle handle;
  Ref<Component> owner;
  const Component* ownerKey = nullptr;
  std::weak_ptr<RoutineState> waiter;  // a routine waiting on this one
  int64_t waitFrame = 0;               // frame in which the current wait began
  double waitUntil = 0;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& owner);
  size_t RunningCount() const;

  // Frame phases.
  void RunTimed();
  void RunEndOfFrame();
  // Destroys every routine without running anything (teardown).
  void Clear();

 private:
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(RoutineState& state);
  void Kill(RoutineState& state);
  bool Ready(RoutineState& state, bool endOfFramePhase);
  void Collect();

  std::vector<std::shared_ptr<RoutineState>> routines_;
  int depth_ = 0;
};

}  // namespace Platform
