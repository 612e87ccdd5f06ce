/*
 * Moves one tween along its time line and decides when it ends. UpdateTo checks the target, lets
 * Render apply the value, and on the end marks the tween completed before running the callback.
 * Startup runs once, when the delay is over or the end is forced, and must come before any value
 * is applied. Hooks and callbacks may kill the tween, so killed_ is tested again after them.
 */
#include "Platform/Tween/Tween.h"

#include <cmath>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"

namespace Platform {

Tween::Tween(Object* target, float duration) : duration_(duration > 0 ? duration : 0) { SetTarget(target); }

// hasTarget_ tells a tween that never had a target from one whose target is gone.
void Tween::SetTarget(Object* target) {
  target_ = Ref<Object>(target);
  hasTarget_ = target != nullptr;
}

// Delay 0.5, duration 2 and 3 loops give 6.5. Without a duration the loops do not count, even
// endless ones.
double Tween::Span() const {
  if (duration_ <= 0) return delay_;
  if (loops_ < 0) return kInfinite;
  return delay_ + duration_ * loops_;
}

bool Tween::TargetGone() const {
  if (!hasTarget_) return false;
  Object* object = target_.get();
  if (!object || object->IsDestroying()) return true;
  // Destroy() marks only the object it was called on; its subtree goes too.
  const GameObject* go = dynamic_cast<const GameObject*>(object);
  if (!go)
    if (auto* component = dynamic_cast<const Component*>(object)) go = component->gameObject();
  for (; go; go = go->parent())
    if (go->IsDestroying()) return true;
  return false;
}

void Tween::Advance(double delta) { UpdateTo(elapsed_ + delta); }

void Tween::UpdateTo(double time) {
  elapsed_ = time;
  if (killed_ || completed_) return;
  if (TargetGone()) {
    MarkKilled();
    return;
  }
  bool ended = Render(time);
  if (killed_ || !ended) return;
  // Set before the callback, so a Complete() called from inside it returns at once.
  completed_ = true;
  RunComplete();
}

bool Tween::Render(double time) {
  if (!started_) {
    if (time < delay_ - kTimeEpsilon) return false;
    started_ = true;
    Startup();
    if (killed_) return false;
  }
  double t = time - delay_;
  // Negative within the epsilon, or during the delay after a restart, when the start value is
  // held.
  if (t < 0) t = 0;
  if (duration_ <= 0 || (loops_ > 0 && t >= duration_ * loops_ - kTimeEpsilon)) {
    ApplyEnd();
    return true;
  }
  // With duration 2, t = 5 leaves 1, so progress is 0.5 in the third loop.
  double inLoop = std::fmod(t, duration_);
  Apply(EvaluateEase(ease_, static_cast<float>(inLoop / duration_)));
  return false;
}

void Tween::RenderEnd() {
  if (!started_) {
    started_ = true;
    Startup();
    if (killed_) return;
  }
  ApplyEnd();
}

void Tween::RunComplete() {
  auto callback = onComplete_;  // a copy: the callback may replace or release it
  if (callback) callback();
  // A tween in a sequence is not killed here, so the sequence can rewind and run it again.
  if (autoKill_ && !killed_ && !IsInSequence()) MarkKilled();
}

void Tween::Complete() {
  if (killed_ || completed_) return;
  if (TargetGone()) {
    MarkKilled();
    return;
  }
  RenderEnd();
  if (killed_) return;
  completed_ = true;
  RunComplete();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) Complete();
  // Complete() may already have killed the tween through auto-kill.
  if (!killed_) MarkKilled();
}

void Tween::Restart() {
  if (killed_) return;
  elapsed_ = 0;
  Rewind();
}

// started_ stays set, so Startup does not run again and the first start value is kept.
void Tween::Rewind() {
  completed_ = false;
  if (started_ && !TargetGone()) Apply(EvaluateEase(ease_, 0));
}

void Tween::Release() { onComplete_ = nullptr; }

}  // namespace Platform
