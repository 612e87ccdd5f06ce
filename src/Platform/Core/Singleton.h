#pragma once
// One plain T per run, made on first use. It lives in an engine service, so
// a restart (a new Engine) starts without it, as a new process would.
//
// A T with a private constructor befriends Singleton<T>. Set-up beyond the
// constructor goes after Instance() has published the value, so whatever the
// set-up reaches sees this one:
//
//   if (SaveManager* running = Singleton<SaveManager>::Find()) return *running;
//   SaveManager& made = Singleton<SaveManager>::Instance();
//   made.LoadKey(playerPrefsSaveKey);
#include <memory>

#include "Platform/Core/Engine.h"

namespace Platform {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    Slot& slot = Engine::Current().Service<Slot>();
    if (!slot.value) slot.value.reset(new T());
    return *slot.value;
  }
  // Null until the first Instance() of this run.
  static T* Find() {
    Slot* slot = Engine::Current().FindService<Slot>();
    return slot ? slot->value.get() : nullptr;
  }

 private:
  struct Slot : EngineService {
    std::unique_ptr<T> value;
  };
};

}  // namespace Platform
