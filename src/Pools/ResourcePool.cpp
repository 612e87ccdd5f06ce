/*
 * Lends out copies of a template and takes them back. GetResource pops an idle copy or has Create
 * build one, then activates it. Create tells the copy its pool, which is how
 * PooledResource::ReturnToPool finds the way back here. Copies in use are not tracked: pool_ holds
 * idle ones only.
 */
#include "Pools/ResourcePool.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"

namespace Pools {

REGISTER_TYPE(ResourcePool) {
  type.Field("resourceTemplate", &ResourcePool::resourceTemplate).Field("poolRoot", &ResourcePool::poolRoot);
}

Platform::Transform* ResourcePool::Root() { return poolRoot ? poolRoot.get() : transform(); }

PooledResource* ResourcePool::Create() {
  const Platform::Template* tpl = resourceTemplate.get();
  if (!tpl) {
    Platform::Log::Error("ResourcePool on {0} has no resourceTemplate \"{1}\"; nothing to hand out",
                         gameObject()->Path(), resourceTemplate.name());
    return nullptr;
  }
  Platform::GameObject* copy = Platform::Instantiate(*tpl, Root());
  if (!copy) return nullptr;
  auto* resource = copy->GetComponent<PooledResource>();
  if (!resource) {
    Platform::Log::Error("ResourcePool on {0}: template {1} has no PooledResource on its root", gameObject()->Path(),
                         tpl->name);
    // The copy already hangs under the root by now and would be left there unused.
    Platform::Destroy(copy);
    return nullptr;
  }
  resource->Initialize(this);
  return resource;
}

PooledResource* ResourcePool::GetResource() {
  PooledResource* resource = nullptr;
  // Goes on past destroyed entries, so several may be dropped before a live copy turns up or the
  // stack runs out.
  while (!resource && !pool_.empty()) {
    resource = pool_.back().get();  // a copy destroyed meanwhile counts as gone
    pool_.pop_back();
  }
  if (!resource) resource = Create();
  if (resource) resource->Activate();
  return resource;
}

void ResourcePool::ReturnToPool(PooledResource* resource) {
  if (!resource) return;
  // A second entry for one copy would later hand it to two users at once.
  if (std::find(pool_.begin(), pool_.end(), Platform::Ref<PooledResource>(resource)) != pool_.end()) return;
  resource->DeActivate();
  pool_.emplace_back(resource);
  Platform::Transform* root = Root();
  if (resource->transform()->parent() != root) resource->transform()->SetParent(root, false);
}

}  // namespace Pools
