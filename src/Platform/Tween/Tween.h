#pragma once
// The shared state of one running tween. Game code holds a TweenHandle (or
// a Sequence), never a Tween; the TweenManager keeps the state alive while
// it runs, and handles keep it readable afterwards.
//
// Time model: a tween runs `delay` seconds idle, then `duration` seconds per
// loop. It reads its start value when the delay is over, sets the exact end
// value when its time reaches the end, and then runs OnComplete once.
#include <functional>
#include <limits>
#include <memory>

#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tween/Ease.h"

namespace Platform {

class SequenceTween;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // Timing comparisons allow for the rounding of summed frame times, so a
  // 1 s tween ends on frame 60 of 1/60 s frames whichever way the sum rounds.
  static constexpr double kTimeEpsilon = 1e-6;
  static constexpr double kInfinite = std::numeric_limits<double>::infinity();

  Tween(Object* target, float duration);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings; take effect when made before the tween starts (and before it
  // is added to a sequence, which fixes its place on the time line).
  void SetEase(Ease ease) { ease_ = ease; }
  void SetDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
  // Number of runs; -1 repeats for ever (as one run inside a sequence).
  void SetLoops(int loops) { loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops); }
  void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
  // Ties the tween to an object: once the object is destroyed the tween is
  // killed without calling anything. Value tweens are tied to their target.
  void SetTarget(Object* target);

  Ease ease() const { return ease_; }
  float delay() const { return delay_; }
  // One loop, without the delay.
  double duration() const { return duration_; }
  int loops() const { return loops_; }
  bool unscaled() const { return unscaled_; }
  Object* target() const { return target_.get(); }
  bool HasTarget() const { return hasTarget_; }
  // Delay plus every loop; kInfinite for endless loops.
  double Span() const;
  // Seconds since the tween was first updated, delay included.
  double Elapsed() const { return elapsed_; }

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !completed_; }
  bool IsComplete() const { return completed_; }
  bool IsInSequence() const { return sequenced_; }
  // The target was given and is gone (destroyed, or being destroyed).
  bool TargetGone() const;

  // Stops the tween. With complete, first jumps to the end value and runs
  // OnComplete (unless the target is gone or it already completed).
  void Kill(bool complete = false);
  // Jumps to the end and runs OnComplete; the tween is killed afterwards
  // unless auto-kill is off.
  void Complete();
  // Runs again from the start (start values kept). Not for killed tweens.
  void Restart();

  // --- Used by TweenManager and SequenceTween. ---
  // Adds `delta` seconds and moves there.
  void Advance(double delta);
  // Moves to `time` seconds after the start (delay included): applies the
  // value and, on reaching the end, completes. Kills the tween instead when
  // its target is gone.
  void UpdateTo(double time);
  // Back to the state before the first update, start value applied (loops
  // of a parent sequence).
  virtual void Rewind();
  // Drops every callback (breaks cycles through captured handles).
  virtual void Release();
  // Kills the tweens of `target` nested in this one (sequences); the count.
  virtual int KillNested(const Object* /*target*/, bool /*complete*/) { return 0; }
  uint64_t order() const { return order_; }
  int64_t firstFrame() const { return firstFrame_; }
  void SetSchedule(uint64_t order, int64_t firstFrame) {
    order_ = order;
    firstFrame_ = firstFrame;
  }
  void SetParent(const std::shared_ptr<SequenceTween>& parent) {
    parent_ = parent;
    sequenced_ = true;
  }
  std::shared_ptr<SequenceTween> parent() const { return parent_.lock(); }

 protected:
  // Applies the value at `time` (delay included); true once at or past the
  // end of the last loop.
  virtual bool Render(double time);
  // Puts the final value in place (Kill(true), Complete()).
  virtual void RenderEnd();
  virtual void MarkKilled() { killed_ = true; }
  void SetDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }

  // Value tweens: read the start value; apply eased progress; apply the
  // exact end value.
  virtual void Startup() {}
  virtual void Apply(float /*eased*/) {}
  virtual void ApplyEnd() {}

  bool started_ = false;  // the start value has been read
  bool completed_ = false;
  bool killed_ = false;

 private:
  void RunComplete();

  Ref<Object> target_;
  bool hasTarget_ = false;
  double duration_;
  float delay_ = 0;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool sequenced_ = false;  // for good: a sequence moves it
  std::function<void()> onComplete_;
  double elapsed_ = 0;
  uint64_t order_ = 0;
  int64_t firstFrame_ = 0;
  std::weak_ptr<SequenceTween> parent_;
};

}  // namespace Platform
