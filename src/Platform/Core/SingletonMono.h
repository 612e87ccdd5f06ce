#pragma once
// Base of single-instance components (the scene loader, the screen manager,
// the hidden-object indicator): Instance() is the cached component while it
// lives; otherwise the first active T in the loaded scenes, cached. It is
// never created on demand. The cache sits in an engine service, so a restart
// forgets it.
//
//   class SceneLoader : public Platform::SingletonMono<SceneLoader> {
//     PLATFORM_OBJECT(SceneLoader, Platform::SingletonMono<SceneLoader>)
//     ...
//
// The base has no type entry of its own: data files see T directly below
// Behaviour. A derived class that overrides OnDestroy calls this one.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"

namespace Platform {

template <class T>
class SingletonMono : public Platform::Behaviour {
 public:
  // Null when no active T is loaded.
  static T* Instance() {
    Slot& slot = Platform::Engine::Current().Service<Slot>();
    if (!slot.instance) slot.instance = Platform::FindObjectOfType<T>();
    return slot.instance.get();
  }

 protected:
  // Forgets the cached instance when it is this one.
  void OnDestroy() override {
    if (Slot* slot = Platform::Engine::Current().FindService<Slot>(); slot && slot->instance.get() == this)
      slot->instance = nullptr;
  }

 private:
  struct Slot : Platform::EngineService {
    Platform::Ref<T> instance;
  };
};

}  // namespace Platform
