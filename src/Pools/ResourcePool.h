#pragma once
// Keeps deactivated copies of one template and hands them out again, so
// short-lived effect objects are not made and destroyed each time. Idle
// copies wait under `poolRoot` (its own transform when none is set) on a
// stack: the copy returned last goes out first. The pool grows to the
// largest number of copies in use at once and never destroys one.
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"
#include "Pools/PooledResource.h"

namespace Pools {

class ResourcePool : public Platform::Behaviour {
  PLATFORM_OBJECT(ResourcePool, Platform::Behaviour)

 public:
  Platform::AssetRef<Platform::Template> resourceTemplate;
  Platform::Ref<Platform::Transform> poolRoot;

  // The top idle copy, or a new one; active. Null (with an error) when the
  // template is missing or its root has no PooledResource.
  PooledResource* GetResource();
  // GetResource as a T; null when the copy is not a T (it is then still
  // taken out of the pool, active).
  template <class T>
  T* Get() {
    return dynamic_cast<T*>(GetResource());
  }
  // Deactivates it, puts it on the stack and moves it under the pool root
  // when it is elsewhere (keeping its local placement). A copy already idle
  // is left alone.
  void ReturnToPool(PooledResource* resource);

  size_t IdleCount() const { return pool_.size(); }

 private:
  Platform::Transform* Root();
  PooledResource* Create();

  std::vector<Platform::Ref<PooledResource>> pool_;  // idle copies, last returned at the back
};

}  // namespace Pools
