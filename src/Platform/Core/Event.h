#pragma once
// Multicast callback used for the game's events (Completed, ClickDialog, ...).
// Handlers are identified by the token Add returns; a handler may remove
// itself or others while the event is being invoked.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) {
    EventToken token = ++lastToken_;
    handlers_.push_back({token, std::move(handler)});
    return token;
  }
  bool Remove(EventToken token) {
    for (auto& entry : handlers_) {
      if (entry.token == token && entry.handler) {
        entry.handler = nullptr;
        dirty_ = true;
        if (depth_ == 0) Compact();
        return true;
      }
    }
    return false;
  }
  void Clear() {
    for (auto& entry : handlers_) entry.handler = nullptr;
    dirty_ = true;
    if (depth_ == 0) Compact();
  }
  // Handlers added during the call run from the next Invoke on.
  void Invoke(Args... args) {
    ++depth_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
      if (handlers_[i].handler) {
        Handler copy = handlers_[i].handler;  // the handler may remove itself
        copy(args...);
      }
    }
    if (--depth_ == 0 && dirty_) Compact();
  }
  bool Empty() const {
    for (const auto& entry : handlers_)
      if (entry.handler) return false;
    return true;
  }
  size_t Count() const {
    size_t n = 0;
    for (const auto& entry : handlers_)
      if (entry.handler) ++n;
    return n;
  }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
    dirty_ = false;
  }
  std::vector<Entry> handlers_;
  EventToken lastToken_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace Platform
