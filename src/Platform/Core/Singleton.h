#pragma once
// One T per run, made with its default constructor on first use. It lives in
// an engine service, so a restart (a new Engine) starts without it, as a new
// process would.
#include <memory>

#include "Platform/Core/Engine.h"

namespace Platform {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    Slot& slot = Platform::Engine::Current().Service<Slot>();
    if (!slot.value) slot.value = std::make_unique<T>();
    return *slot.value;
  }

 private:
  struct Slot : Platform::EngineService {
    std::unique_ptr<T> value;
  };
};

}  // namespace Platform
