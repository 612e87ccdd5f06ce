/*
 * Owns the coroutine frames, records what each one waits for and resumes it when that wait is
 * over. Start runs a routine to its first suspension; after that RunTimed and RunEndOfFrame resume
 * the ones Ready accepts. Finished and stopped routines both end in Kill, which destroys the frame
 * and wakes the waiter. Ended states stay listed, marked done, until Collect erases them after a
 * pass, or from StopAll when no resume is in progress.
 */
#include "Platform/Routines/RoutineScheduler.h"

#include <exception>

#include "Platform/Core/Component.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace Platform {

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done;
}

void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
  RoutineWait& wait = h.promise().wait;
  wait = {};
  wait.kind = WaitKind::Routine;
  wait.child = state_;  // the scheduler links the waiter when the wait begins
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Takes over the coroutine frame, so the routine passed in must hold one. A routine that never
// suspends is already done on return: its handle tests true, but IsRunning() is false.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = Ref<Component>(&owner);
  state->ownerKey = &owner;
  state->handle.promise().state = state.get();
  routines_.push_back(state);
  owner.routineCount_++;
  RoutineHandle handle{std::weak_ptr<RoutineState>(state)};
  Resume(state);
  return handle;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  RoutineState& s = *state;
  if (s.done || s.running) return;
  // The body may use its owner, so it is not resumed once the owner is gone.
  if (!s.owner) {
    Kill(s);
    return;
  }
  s.running = true;
  // While this is above zero, StopAll leaves the list alone, so loops further up the stack keep
  // their positions.
  ++depth_;
  s.handle.resume();
  --depth_;
  s.running = false;
  if (s.handle.done()) {
    // The exception lives in the coroutine frame, so it is reported before Finish destroys that
    // frame.
    if (auto ex = s.handle.promise().exception) {
      try {
        std::rethrow_exception(ex);
      } catch (const std::exception& e) {
        Log::Error("Routine on {0} ended with an exception: {1}", s.owner ? s.owner->name() : "?", e.what());
      } catch (...) {
        Log::Error("Routine on {0} ended with an exception", s.owner ? s.owner->name() : "?");
      }
    }
    Finish(s);
    return;
  }
  if (s.stopRequested) {
    Kill(s);
    return;
  }
  // Note the new wait.
  RoutineWait& wait = s.handle.promise().wait;
  TimeState& time = Engine::Current().TimeData();
  // The frame number is what makes a wait last into the next frame. For seconds, a wait of 0.5
  // begun at time 10 ends in the first later frame whose time reaches 10.5.
  s.waitFrame = time.frameCount;
  if (wait.kind == WaitKind::ScaledSeconds)
    s.waitUntil = time.time + wait.seconds;
  else if (wait.kind == WaitKind::RealSeconds)
    s.waitUntil = time.unscaledTime + wait.seconds;
  else if (wait.kind == WaitKind::Routine) {
    if (auto child = wait.child.lock()) {
      if (child->done) {
        Resume(state);  // finished in the meantime: go on at once
        return;
      }
      // A child remembers one waiter, and a later one replaces it. The replaced one still goes on
      // in a later RunTimed, where Ready sees that the child is done.
      child->waiter = state;
    }
  }
}

void RoutineScheduler::Finish(RoutineState& s) { Kill(s); }

void RoutineScheduler::Kill(RoutineState& s) {
  if (s.done) return;
  if (s.running) {
    // Stopped from inside itself: it ends when it next suspends.
    s.stopRequested = true;
    return;
  }
  // Set before the frame is destroyed, because destructors of the routine's locals run there and
  // may stop it again; that second Kill then returns at once.
  s.done = true;
  if (s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
  if (Component* owner = s.owner.get()) owner->routineCount_--;
  if (auto waiter = s.waiter.lock()) {
    // Whoever waits on a stopped routine goes on, as if it had finished.
    s.waiter.reset();
    // The waiter may have ended or moved on to another wait since it was linked. If it still
    // waits, it resumes here, inside Kill, without waiting for the next pass.
    if (!waiter->done && waiter->handle && waiter->handle.promise().wait.kind == WaitKind::Routine && !waiter->running)
      Resume(waiter);
  }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto s = handle.State().lock()) Kill(*s);
}

void RoutineScheduler::StopAll(const Component& owner) {
  // Kill can resume a waiter that starts new routines, so the loop uses an index and reads the
  // size afresh. New routines of this owner are stopped too.
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (!s->done && s->ownerKey == &owner) Kill(*s);
  }
  if (depth_ == 0) Collect();
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (const auto& s : routines_)
    if (!s->done) ++n;
  return n;
}

bool RoutineScheduler::Ready(RoutineState& s, bool endOfFramePhase) {
  if (s.done || s.running || !s.handle) return false;
  const RoutineWait& wait = s.handle.promise().wait;
  const TimeState& time = Engine::Current().TimeData();
  if (endOfFramePhase) return wait.kind == WaitKind::EndOfFrame && s.waitFrame <= time.frameCount;
  // Even WaitForSeconds(0) begun in frame 7 is first ready in frame 8.
  if (s.waitFrame >= time.frameCount) return false;  // every wait lasts into the next frame
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledSeconds:
      return time.time >= s.waitUntil;
    case WaitKind::RealSeconds:
      return time.unscaledTime >= s.waitUntil;
    case WaitKind::Condition:
      // An empty condition counts as met, so the routine does not hang.
      return !wait.condition || wait.condition() == wait.conditionValue;
    case WaitKind::Routine: {
      auto child = wait.child.lock();
      // A child whose state is already gone counts as finished.
      return !child || child->done;
    }
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::RunTimed() {
  ++depth_;
  // Routines started during the pass lie beyond this count and are left for a later one. The
  // second bound in the loop covers a list that shrinks meanwhile.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (Ready(*s, false)) Resume(s);
  }
  --depth_;
  Collect();
}

void RoutineScheduler::RunEndOfFrame() {
  ++depth_;
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (Ready(*s, true)) {
      // Resumed at the end of the frame; its next wait begins after it.
      Resume(s);
      // Resume has just stored the current frame, which Ready would accept again at once. Moving
      // it from 7 to 8 holds the routine until the end of the next frame.
      if (!s->done && s->handle && s->handle.promise().wait.kind == WaitKind::EndOfFrame) s->waitFrame++;
    }
  }
  --depth_;
  Collect();
}

void RoutineScheduler::Collect() {
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

// Drops everything without waking waiters or adjusting the owners' counts. States are still marked
// done, since a caller may hold one by shared pointer.
void RoutineScheduler::Clear() {
  for (auto& s : routines_) {
    if (s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
    s->done = true;
  }
  routines_.clear();
}

}  // namespace Platform
