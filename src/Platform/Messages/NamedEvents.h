#pragma once
// The named events service: listeners by event name, broadcast by name.
// A listener given an owner is dropped once the owner is destroyed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Ref.h"

namespace Platform {

class NamedEvents : public EngineService {
 public:
  static NamedEvents& Get() { return Engine::Current().Service<NamedEvents>(); }

  EventToken AddListener(const std::string& name, std::function<void()> listener, Object* owner = nullptr);
  void RemoveListener(const std::string& name, EventToken token);
  // Every listener of the name at the moment of the call, in order of adding.
  void Broadcast(const std::string& name);
  size_t ListenerCount(const std::string& name) const;

 private:
  struct Listener {
    EventToken token;
    std::function<void()> call;
    Ref<Object> owner;
    bool owned;
    bool removed = false;
  };
  std::map<std::string, std::vector<Listener>, std::less<>> listeners_;
  EventToken next_ = 0;
};

}  // namespace Platform
