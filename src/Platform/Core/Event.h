#pragma once
// Multicast callback used for the game's events (Completed, ClickDialog, ...).
// Code that listens for a while holds the Subscription that Subscribe
// returns; Add's token is for handlers that live as long as the event. A
// handler may remove itself or others while the event is being invoked.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Core/Subscription.h"

namespace Platform {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A call running when the event goes ends there.
  ~Event() { state_->Clear(); }
  // Handlers belong to one event: subscriptions name it.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A handler for as long as the event lives; see Subscribe for one that
  // goes with its owner.
  EventToken Add(Handler handler) { return state_->Add(std::move(handler)); }
  bool Remove(EventToken token) { return state_->Remove(token); }
  // The handler stays until the subscription is reset or destroyed.
  Subscription Subscribe(Handler handler) {
    EventToken token = Add(std::move(handler));
    return Subscription(state_, [state = state_.get(), token] { state->Remove(token); });
  }
  void Clear() { state_->Clear(); }
  // Handlers added during the call run from the next Invoke on.
  void Invoke(Args... args) {
    std::shared_ptr<State> keep = state_;  // a handler may destroy the event's owner
    keep->Invoke(args...);
  }
  bool Empty() const { return state_->Count() == 0; }
  size_t Count() const { return state_->Count(); }

 private:
  // Shared with the subscriptions, which look at it only while it exists.
  struct State {
    struct Entry {
      EventToken token;
      Handler handler;
    };
    std::vector<Entry> handlers;
    EventToken lastToken = 0;
    int depth = 0;
    bool dirty = false;

    EventToken Add(Handler handler) {
      EventToken token = ++lastToken;
      handlers.push_back({token, std::move(handler)});
      return token;
    }
    bool Remove(EventToken token) {
      for (auto& entry : handlers) {
        if (entry.token == token && entry.handler) {
          entry.handler = nullptr;
          dirty = true;
          if (depth == 0) Compact();
          return true;
        }
      }
      return false;
    }
    void Clear() {
      for (auto& entry : handlers) entry.handler = nullptr;
      dirty = true;
      if (depth == 0) Compact();
    }
    void Invoke(Args... args) {
      ++depth;
      const size_t count = handlers.size();
      for (size_t i = 0; i < count && i < handlers.size(); ++i) {
        if (handlers[i].handler) {
          Handler copy = handlers[i].handler;  // the handler may remove itself
          copy(args...);
        }
      }
      if (--depth == 0 && dirty) Compact();
    }
    size_t Count() const {
      size_t n = 0;
      for (const auto& entry : handlers)
        if (entry.handler) ++n;
      return n;
    }
    void Compact() {
      std::erase_if(handlers, [](const Entry& e) { return !e.handler; });
      dirty = false;
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Platform
