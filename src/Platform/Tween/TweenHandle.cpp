/*
 * Forwards each call to the shared tween, or does nothing when the handle is empty; setters return
 * a copy of the handle, so chains work on one tween.
 */
#include "Platform/Tween/TweenHandle.h"

namespace Platform {

// Replaces an earlier callback; only one is held.
TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (tween_) tween_->SetOnComplete(std::move(callback));
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (tween_) tween_->SetEase(ease);
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (tween_) tween_->SetDelay(seconds);
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
  if (tween_) tween_->SetUnscaled(unscaledTime);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops) const {
  if (tween_) tween_->SetLoops(loops);
  return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
  if (tween_) tween_->SetAutoKill(autoKill);
  return *this;
}

TweenHandle TweenHandle::SetTarget(Object* target) const {
  if (tween_) tween_->SetTarget(target);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (tween_) tween_->Kill(complete);
}

void TweenHandle::Complete() const {
  if (tween_) tween_->Complete();
}

// Has no effect on a killed tween, so a tween meant to run again after finishing needs
// SetAutoKill(false).
void TweenHandle::Restart() const {
  if (tween_) tween_->Restart();
}

}  // namespace Platform
