#pragma once
// A scoped subscription: it holds one handler on a callback list (an
// Event, an EventList's listeners, a named event, a frame phase) and takes
// it off when it is reset, assigned over or destroyed. Whatever listens for
// less than its source's whole life holds one, in place of a token and a
// matching Remove call.
//
//   tap_ = window->ClickDialog().Subscribe([self] { ... });  // drops any earlier one
//   tap_.Reset();                                            // or let the owner go
//
// The source may go first; the subscription then has nothing to do. A
// discarded Subscription unsubscribes at once, hence [[nodiscard]].
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  // `cancel` takes the handler off; it runs once, and only while `source`
  // (the callback list's own state) still exists.
  Subscription(std::weak_ptr<const void> source, std::function<void()> cancel)
      : source_(std::move(source)), cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept
      : source_(std::exchange(other.source_, {})), cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      source_ = std::exchange(other.source_, {});
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Takes the handler off now (nothing when none is held). A handler may
  // reset its own subscription while it runs.
  void Reset() {
    std::function<void()> cancel = std::exchange(cancel_, nullptr);
    std::shared_ptr<const void> source = std::exchange(source_, {}).lock();
    if (cancel && source) cancel();
  }
  // A handler is held: subscribed, not reset, and the source still exists.
  bool Active() const { return cancel_ && !source_.expired(); }

 private:
  std::weak_ptr<const void> source_;
  std::function<void()> cancel_;
};

}  // namespace Platform
