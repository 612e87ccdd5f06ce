/*
 * Builds sequences through a handle that forwards to a shared SequenceTween. Each call returns a
 * copy of the handle, so calls can be chained while the copies refer to the same sequence. On an
 * empty handle the adding calls do nothing. The setters pass to TweenHandle but return a Sequence,
 * so more items can be added after them.
 */
#include "Platform/Tween/Sequence.h"

#include "Platform/Tween/TweenManager.h"

namespace Platform {

// Accepts nothing but a SequenceTween, which the static cast in sequence() relies on.
Sequence::Sequence(std::shared_ptr<SequenceTween> sequence) : TweenHandle(std::move(sequence)) {}

Sequence Sequence::Create() { return TweenManager::Get().NewSequence(); }

Sequence Sequence::Append(const TweenHandle& tween) const {
  // The returned bool is dropped: a refused tween leaves only a warning, and the chain goes on as
  // if it had not been added.
  if (tween_) sequence()->Append(tween.state());
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
  if (tween_) sequence()->Insert(atSeconds, tween.state());
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
  if (tween_) sequence()->Join(tween.state());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (tween_) sequence()->AppendInterval(seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  if (tween_) sequence()->AppendCallback(std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  if (tween_) sequence()->InsertCallback(atSeconds, std::move(callback));
  return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
  TweenHandle::OnComplete(std::move(callback));
  return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
  TweenHandle::SetDelay(seconds);
  return *this;
}

Sequence Sequence::SetUpdate(bool unscaledTime) const {
  TweenHandle::SetUpdate(unscaledTime);
  return *this;
}

Sequence Sequence::SetLoops(int loops) const {
  TweenHandle::SetLoops(loops);
  return *this;
}

Sequence Sequence::SetAutoKill(bool autoKill) const {
  TweenHandle::SetAutoKill(autoKill);
  return *this;
}

Sequence Sequence::SetTarget(Object* target) const {
  TweenHandle::SetTarget(target);
  return *this;
}

}  // namespace Platform
