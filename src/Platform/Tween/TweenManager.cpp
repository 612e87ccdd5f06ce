/*
 * Owns the list of running tweens and moves them once per frame. Add numbers a tween and sets its
 * first frame, Tick advances the list in that order, and the kill methods only mark tweens.
 * Entries are removed at the end of Tick alone, so indices stay valid while callbacks add or kill
 * tweens.
 */
#include "Platform/Tween/TweenManager.h"

#include <algorithm>

namespace Platform {

TweenManager::TweenManager() : engine_(&Engine::Current()) {
  phase_ = engine_->SubscribePhase(FramePhase::Tweens, [this] { Tick(); });
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return {};
  // A tween added in frame 5 gets first frame 6, so a Tick still running in frame 5 passes over
  // it.
  tween->SetSchedule(nextOrder_++, engine_->TimeData().frameCount + 1);
  tweens_.push_back(tween);
  return TweenHandle(std::move(tween));
}

Sequence TweenManager::NewSequence() {
  auto sequence = std::make_shared<SequenceTween>();
  Add(sequence);
  return Sequence(std::move(sequence));
}

void TweenManager::Tick() {
  const TimeState& time = engine_->TimeData();
  // Index loop: callbacks may add tweens (they start next frame).
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // A copy, not a reference: a callback that adds a tween may reallocate the vector.
    std::shared_ptr<Tween> tween = tweens_[i];
    if (!tween->IsActive() || tween->IsInSequence() || tween->firstFrame() > time.frameCount) continue;
    tween->Advance(tween->unscaled() ? time.unscaledDeltaTime : time.deltaTime);
  }
  // Outside every callback, so releasing them cannot free a running one.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) {
    // Leaves the list without Release(), because the callbacks are still needed when the sequence
    // runs it.
    if (tween->IsInSequence()) return true;
    if (tween->IsActive()) return false;
    // Handles may keep the state alive, so the callback and what it captured are dropped
    // explicitly.
    tween->Release();
    return true;
  });
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];
    if (!tween->IsActive() || tween->IsInSequence()) continue;
    count += tween->KillNested(target, complete);
    // Active is tested again because callbacks run by KillNested may have killed this tween.
    if (tween->target() == target && tween->IsActive()) {
      tween->Kill(complete);
      ++count;
    }
  }
  return count;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];
    if (!tween->IsActive() || tween->IsInSequence()) continue;
    tween->Kill(complete);
    ++count;
  }
  return count;
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::shared_ptr<Tween>& t) {
    // Looks at top-level tweens only; one nested in a sequence is not reported for its target.
    return t->IsPlaying() && !t->IsInSequence() && t->target() == target;
  });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) {
    // Includes completed tweens kept by SetAutoKill(false).
    return t->IsActive() && !t->IsInSequence();
  }));
}

}  // namespace Platform
