#pragma once
// A handle to a sequence: tweens and callbacks on one time line.
//   Sequence s = Sequence::Create();
//   s.Append(Tweens::DOLocalJump(t, end, 2.6f, 1, 1)).Insert(0.8f, Tweens::DOFade(image, 0, 0.2f))
//    .AppendInterval(0.75f).AppendCallback([copy] { Destroy(copy.get()); });
// Tweens added to a sequence are moved by it and no longer run on their own;
// their OnComplete still runs when the sequence takes them to their end.
// Build the whole sequence right after creating it: it starts with the next
// frame and refuses additions from then on. A sequence always runs its time
// line linearly (the eases belong to the tweens in it).
#include <functional>
#include <memory>

#include "Platform/Tween/SequenceTween.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {

class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceTween> sequence);
  // A new, empty sequence run by the current engine's TweenManager.
  static Sequence Create();

  // At the end of everything added so far.
  Sequence Append(const TweenHandle& tween) const;
  // At `atSeconds` from the sequence's start (overlapping is fine).
  Sequence Insert(float atSeconds, const TweenHandle& tween) const;
  // At the same time as the last item added.
  Sequence Join(const TweenHandle& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

  Sequence OnComplete(std::function<void()> callback) const;
  Sequence SetDelay(float seconds) const;
  Sequence SetUpdate(bool unscaledTime) const;
  Sequence SetLoops(int loops) const;
  Sequence SetAutoKill(bool autoKill) const;
  Sequence SetTarget(Object* target) const;
  Sequence SetEase(Ease) const = delete;

 private:
  SequenceTween* sequence() const { return static_cast<SequenceTween*>(tween_.get()); }
};

}  // namespace Platform
