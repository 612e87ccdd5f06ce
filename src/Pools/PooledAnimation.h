#pragma once
// A pooled effect that plays one animator state (`stateName` on `animator`,
// both set in the scene or template).
#include <string>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Ref.h"
#include "Pools/PooledResource.h"

namespace Pools {

class PooledAnimation : public PooledResource {
  PLATFORM_OBJECT(PooledAnimation, PooledResource)

 public:
  Platform::Ref<Platform::Animator> animator;
  std::string stateName;

  virtual void Play();
  // Whether the animator's current state is `stateName`.
  virtual bool IsPlaying() const;
};

}  // namespace Pools
