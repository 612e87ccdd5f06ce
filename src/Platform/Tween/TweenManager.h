#pragma once
// The tween runner of one engine run, ticked in FramePhase::Tweens.
//
// Timing: a tween made during frame N (or between frames N and N+1) first
// moves in frame N+1, by that frame's delta (scaled, or real time with
// SetUpdate(true)). So with 1/60 s frames a 1 s tween made before frame 1
// ends in frame 60, like a routine waiting 1 s or a delayed call. Tweens
// move in the order they were made, so tweens ending in the same frame run
// their OnComplete in that order. A tween whose target is destroyed (or
// being destroyed this frame) is dropped without any further call.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/Tween/ValueTween.h"

namespace Platform {

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

class TweenManager : public EngineService {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Get() { return Engine::Current().Service<TweenManager>(); }

  // A tween of any value reached through a getter and a setter, from the
  // value the getter gives when the tween starts to `endValue`. `target`
  // (may be null) ties it to an object: see the file comment.
  template <TweenValue T>
  TweenHandle To(Object* target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    return Add(std::make_shared<ValueTween<T>>(target, std::move(getter), std::move(setter), endValue, duration));
  }

  Sequence NewSequence();
  // Runs a tween built elsewhere (the shortcuts, custom shapes).
  TweenHandle Add(std::shared_ptr<Tween> tween);

  // Kills every tween of `target`, those inside sequences included; the
  // number killed. complete = true sets their end values and runs their
  // OnComplete, in creation order.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  // Tweens running on their own (a sequence counts once).
  size_t ActiveCount() const;

 private:
  void Tick();

  Engine* engine_;
  Subscription phase_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  uint64_t nextOrder_ = 0;
};

}  // namespace Platform
