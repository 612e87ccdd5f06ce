/*
 * Starts one named animator state and tells whether it is still the current one; no play state is
 * kept here, so IsPlaying asks the animator each time.
 */
#include "Pools/PooledAnimation.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Pools {

REGISTER_TYPE(PooledAnimation) {
  type.Field("animator", &PooledAnimation::animator)
      .Field("stateName", &PooledAnimation::stateName)
      .Method("Play", static_cast<void (PooledAnimation::*)()>(&PooledAnimation::Play));
}

void PooledAnimation::Play() {
  Platform::Animator* a = animator.get();
  if (!a) {
    Platform::Log::Error("PooledAnimation on {0} has no animator to play {1}", gameObject()->Path(), stateName);
    return;
  }
  a->Play(stateName);
}

// False without an animator, so a caller waiting for the end does not wait forever.
bool PooledAnimation::IsPlaying() const {
  const Platform::Animator* a = animator.get();
  return a && a->IsInState(stateName);
}

}  // namespace Pools
