/*
 * Keeps lists of callbacks under string names and calls them on Broadcast. Removal just flags an
 * entry, and the flagged ones are erased at the end of a broadcast of that name, so a listener may
 * unsubscribe itself or others while the list is being run.
 */
#include "Platform/Messages/NamedEvents.h"

namespace Platform {

EventToken NamedEvents::AddListener(const std::string& name, std::function<void()> listener, Object* owner) {
  EventToken token = ++next_;
  // The last flag records that an owner was given; without it, a listener whose owner has died
  // would look like one that never had an owner.
  listeners_[name].push_back({token, std::move(listener), Ref<Object>(owner), owner != nullptr});
  return token;
}

void NamedEvents::RemoveListener(const std::string& name, EventToken token) {
  auto it = listeners_.find(name);
  if (it == listeners_.end()) return;
  for (auto& l : it->second)
    if (l.token == token) l.removed = true;
}

Subscription NamedEvents::Subscribe(const std::string& name, std::function<void()> listener, Object* owner) {
  EventToken token = AddListener(name, std::move(listener), owner);
  return Subscription(alive_, [this, name, token] { RemoveListener(name, token); });
}

void NamedEvents::Broadcast(const std::string& name) {
  auto it = listeners_.find(name);
  if (it == listeners_.end()) return;
  // Copy: listeners may add or remove listeners of the same name.
  std::vector<Listener> snapshot = it->second;
  for (const auto& l : snapshot) {
    auto current = listeners_.find(name);
    bool stillThere = false;
    // The snapshot's own flags may be stale, so the live list is searched by token. If A removes B
    // during the broadcast, B is still in the snapshot but is skipped here.
    for (const auto& c : current->second)
      if (c.token == l.token && !c.removed) stillThere = true;
    if (!stillThere || (l.owned && !l.owner)) continue;
    l.call();
  }
  auto& list = listeners_[name];
  std::erase_if(list, [](const Listener& l) { return l.removed || (l.owned && !l.owner); });
}

size_t NamedEvents::ListenerCount(const std::string& name) const {
  auto it = listeners_.find(name);
  if (it == listeners_.end()) return 0;
  size_t n = 0;
  // Flagged or orphaned entries can remain until the next broadcast, so they are filtered out of
  // the count.
  for (const auto& l : it->second)
    if (!l.removed && (!l.owned || l.owner)) ++n;
  return n;
}

}  // namespace Platform
