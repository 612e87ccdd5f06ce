/*
 * Maps pool names to pools on first use and answers lookups from that map. Both Instance and
 * GetPool start the build, so either may come first. A pool added later is not found until Init
 * runs again.
 */
#include "Pools/ResourcePools.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Pools {

REGISTER_TYPE(ResourcePools) {}

ResourcePools* ResourcePools::Instance() {
  ResourcePools* pools = SingletonMono<ResourcePools>::Instance();
  if (pools && !pools->initialized_) pools->Init();
  return pools;
}

void ResourcePools::Init() {
  // Set even if no pool turns up, so lookups do not search the hierarchy each time.
  initialized_ = true;
  pools_.clear();
  defaultPool_ = nullptr;
  for (ResourcePool* pool : gameObject()->GetComponentsInChildren<ResourcePool>()) {
    const std::string& name = pool->gameObject()->name();
    if (!pools_.emplace(name, pool).second) {
      Platform::Log::Error("ResourcePools on {0}: two pools are called {1}; {2} is not used", gameObject()->Path(),
                           name, pool->gameObject()->Path());
      continue;
    }
    if (!defaultPool_) defaultPool_ = pool;
  }
}

ResourcePool* ResourcePools::GetPool(std::string_view poolName) {
  if (!initialized_) Init();
  // A pool that is gone since Init falls through to the default.
  if (auto it = pools_.find(poolName); it != pools_.end())
    if (ResourcePool* pool = it->second.get()) return pool;
  return defaultPool_.get();
}

}  // namespace Pools
