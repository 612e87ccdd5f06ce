/*
 * Keeps references to enabled animators and advances them from one callback in the engine's
 * animator phase. Unregister only empties a slot, so animators can leave the list while Tick is
 * walking it.
 */
#include "Platform/Animation/AnimatorService.h"

#include <algorithm>

#include "Platform/Animation/Animator.h"

namespace Platform {

AnimatorService::AnimatorService() : engine_(&Engine::Current()) {
  phase_ = engine_->SubscribePhase(FramePhase::Animators, [this] { Tick(); });
}

void AnimatorService::Register(Animator& animator) { animators_.emplace_back(&animator); }

void AnimatorService::Unregister(const Animator& animator) {
  for (Ref<Animator>& slot : animators_)
    if (slot.get() == &animator) slot.Reset();
}

size_t AnimatorService::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return a.get() != nullptr; }));
}

void AnimatorService::Tick() {
  const float delta = engine_->TimeData().deltaTime;
  // Index loop: an event may enable another animator, which then starts
  // in this tick.
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* animator = animators_[i].get()) animator->Tick(delta);
  // Erasing waits until the loop has ended, since removing a slot earlier would shift later
  // animators down and make the index skip one.
  std::erase_if(animators_, [](const Ref<Animator>& a) { return a.get() == nullptr; });
}

}  // namespace Platform
