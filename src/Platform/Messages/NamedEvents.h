#pragma once
// The named events service: listeners by event name, broadcast by name.
// A listener given an owner is dropped once the owner is destroyed. Code
// that listens for a while holds the Subscription of Subscribe.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"

namespace Platform {

class NamedEvents : public EngineService {
 public:
  static NamedEvents& Get() { return Engine::Current().Service<NamedEvents>(); }

  EventToken AddListener(const std::string& name, std::function<void()> listener, Object* owner = nullptr);
  void RemoveListener(const std::string& name, EventToken token);
  // The listener stays until the subscription is reset or destroyed.
  Subscription Subscribe(const std::string& name, std::function<void()> listener, Object* owner = nullptr);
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
  // Subscriptions look at the service only while this exists.
  std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

}  // namespace Platform
