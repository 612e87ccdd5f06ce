#pragma once
// The one single-instance lookup of managers: Instance() is the cached
// component while it lives; otherwise the first active T in the loaded
// scenes, cached. It is never created on demand, and it is forgotten when it
// is destroyed. The cache sits in an engine service, so a restart (a new
// Engine) starts without it, as a new process would.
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
class SingletonMono : public Behaviour {
 public:
  // Null when no active T is loaded.
  static T* Instance() {
    Slot& slot = Engine::Current().Service<Slot>();
    if (slot.instance) return slot.instance.get();
    T* found = FindObjectOfType<T>();
    if (!found) return nullptr;
    slot.instance = found;
    static_cast<SingletonMono*>(found)->OnFoundByLookup();
    return found;
  }
  // Replaces the cached instance; null forgets it, so the next access looks
  // through the scenes again.
  static void SetInstance(T* instance) { Engine::Current().Service<Slot>().instance = instance; }

 protected:
  // For a manager that registers itself as it wakes: this one becomes the
  // instance unless a live one is cached. True when this is the instance.
  bool RegisterAsInstance() {
    Slot& slot = Engine::Current().Service<Slot>();
    if (!slot.instance) slot.instance = static_cast<T*>(this);
    return slot.instance.get() == this;
  }
  // Runs on a T that Instance() has just found in the scenes (not on one it
  // had cached, nor on one that registered itself).
  virtual void OnFoundByLookup() {}
  // Forgets the cached instance when it is this one.
  void OnDestroy() override {
    if (Slot* slot = Engine::Current().FindService<Slot>(); slot && slot->instance.get() == this)
      slot->instance = nullptr;
  }

 private:
  struct Slot : EngineService {
    Ref<T> instance;
  };
};

}  // namespace Platform
