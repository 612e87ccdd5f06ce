#pragma once
// Base of everything a ResourcePool hands out. A copy is either idle
// (inactive, on its pool's stack, under the pool's root) or in use (active,
// anywhere); it goes back through ReturnToPool.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"

namespace Pools {

class ResourcePool;

class PooledResource : public Platform::Behaviour {
  PLATFORM_OBJECT(PooledResource, Platform::Behaviour)

 public:
  ResourcePool* ParentPool() const;

  virtual void Initialize(ResourcePool* pool);
  // Back to the pool it came from; a copy without a pool (or whose pool is
  // gone) is only deactivated.
  virtual void ReturnToPool();
  virtual void Activate();
  virtual void DeActivate();
  // Its object's own active flag.
  bool IsActive() const;

 protected:
  void SetParentPool(ResourcePool* pool);

 private:
  Platform::Ref<ResourcePool> parentPool_;
};

}  // namespace Pools
