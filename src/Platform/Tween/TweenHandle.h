#pragma once
// A tween as game code sees it: a small value that shares the tween's
// state. Copies refer to the same tween. The TweenManager keeps the state
// alive while the tween runs; a handle kept longer reads IsActive() false
// once the tween has ended or been killed, and every call on it is then
// harmless. An empty handle (a shortcut refused its arguments) behaves the
// same way. Setters return a copy, so calls chain:
//   Tweens::DOFade(image, 0, 0.5f).SetEase(Ease::Linear).OnComplete([] { ... });
#include <functional>
#include <memory>

#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tween.h"

namespace Platform {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

  // Runs once when the tween reaches its end (not when killed without
  // completing, not when its target is gone).
  TweenHandle OnComplete(std::function<void()> callback) const;
  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetDelay(float seconds) const;
  // false (the default): scaled game time; true: real time, ignoring the
  // time scale.
  TweenHandle SetUpdate(bool unscaledTime) const;
  // Number of runs, each from the start value again; -1 for ever.
  TweenHandle SetLoops(int loops) const;
  // false: the tween stays active (not playing) after completing, until
  // killed; it can be restarted.
  TweenHandle SetAutoKill(bool autoKill) const;
  // Ties the tween to an object's life (sequences, tweens made with To()
  // and no target).
  TweenHandle SetTarget(Object* target) const;

  // Stops the tween. complete = true first sets the end value and runs
  // OnComplete; false leaves the value where it is and runs nothing.
  void Kill(bool complete = false) const;
  // Sets the end value and runs OnComplete now.
  void Complete() const;
  void Restart() const;

  // Not yet killed (a completed auto-kill tween is no longer active).
  bool IsActive() const { return tween_ && tween_->IsActive(); }
  // Active and not yet completed (the delay counts as playing).
  bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
  bool IsComplete() const { return tween_ && tween_->IsComplete(); }
  float Duration() const { return tween_ ? static_cast<float>(tween_->duration()) : 0.0f; }
  double Elapsed() const { return tween_ ? tween_->Elapsed() : 0.0; }

  explicit operator bool() const { return tween_ != nullptr; }
  bool operator==(const TweenHandle& other) const { return tween_ == other.tween_; }
  const std::shared_ptr<Tween>& state() const { return tween_; }

 protected:
  std::shared_ptr<Tween> tween_;
};

}  // namespace Platform
