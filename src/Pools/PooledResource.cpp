/*
 * Ties a copy to its pool and switches its object on and off. ReturnToPool leaves the deactivating
 * to the pool, which calls DeActivate itself, and does it directly only without a pool.
 */
#include "Pools/PooledResource.h"

#include "Platform/Core/GameObject.h"
#include "Pools/ResourcePool.h"

namespace Pools {

REGISTER_TYPE(PooledResource) { type.Method("ReturnToPool", &PooledResource::ReturnToPool); }

ResourcePool* PooledResource::ParentPool() const { return parentPool_.get(); }

void PooledResource::SetParentPool(ResourcePool* pool) { parentPool_ = pool; }

// Called by the pool on a new copy, before its first Activate.
void PooledResource::Initialize(ResourcePool* pool) { SetParentPool(pool); }

void PooledResource::ReturnToPool() {
  if (ResourcePool* pool = parentPool_.get())
    pool->ReturnToPool(this);
  else
    DeActivate();
}

void PooledResource::Activate() { gameObject()->SetActive(true); }

void PooledResource::DeActivate() { gameObject()->SetActive(false); }

bool PooledResource::IsActive() const { return gameObject()->activeSelf(); }

}  // namespace Pools
