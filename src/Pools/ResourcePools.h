#pragma once
// The pools of a scene by name: every active ResourcePool on this object
// and below it, keyed by the name of the pool's object. The first pool in
// hierarchy order is the default, handed out for a name that no pool has.
// Instance() finds the component in the loaded scenes on first use and
// builds the map then.
#include <map>
#include <string>
#include <string_view>

#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Pools/ResourcePool.h"

namespace Pools {

class ResourcePools : public Platform::SingletonMono<ResourcePools> {
  PLATFORM_OBJECT(ResourcePools, Platform::SingletonMono<ResourcePools>)

 public:
  static ResourcePools* Instance();

  // Builds the map again (two pools of one name: an error, the first kept).
  void Init();
  // The pool of that name, or the default one (null when there is none).
  ResourcePool* GetPool(std::string_view poolName);

 private:
  std::map<std::string, Platform::Ref<ResourcePool>, std::less<>> pools_;
  Platform::Ref<ResourcePool> defaultPool_;
  bool initialized_ = false;
};

}  // namespace Pools
