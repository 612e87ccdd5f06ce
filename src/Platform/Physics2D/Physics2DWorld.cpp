/*
 * Keeps the enabled colliders and the contacts between them, and turns changes in overlap into
 * enter and exit messages. Simulate collects the overlapping pairs afresh, compares them with
 * contacts_, and sends the exits before the enters. Remove ends the contacts of one collider
 * outside that pass. Receivers may change colliders while messages go out, so contacts hold Refs,
 * which are tested again before use.
 */
#include "Platform/Physics2D/Physics2DWorld.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Messages/Messages.h"
#include "Platform/Physics2D/Collider2D.h"

namespace Platform {

namespace {
bool Live(const Collider2D* c) { return c && c->isActiveAndEnabled() && !c->IsDestroying(); }
}  // namespace

Physics2DWorld::Physics2DWorld() : engine_(&Engine::Current()) {
  phase_ = engine_->SubscribePhase(FramePhase::Tweens, [this] { Simulate(); });
}

void Physics2DWorld::Add(Collider2D& collider) {
  // A second entry would make OverlapPoint report the collider twice.
  for (const auto& r : colliders_)
    if (r.get() == &collider) return;
  colliders_.emplace_back(&collider);
}

void Physics2DWorld::Remove(Collider2D& collider) {
  std::erase_if(colliders_, [&collider](const Ref<Collider2D>& r) { return !r || r.get() == &collider; });
  // The other side hears of the end at once, while this collider still exists
  // to be passed along.
  std::vector<std::pair<Ref<Collider2D>, bool>> partners;
  // The contacts are erased before a message goes out, so a receiver that disables another
  // collider can enter Remove again without disturbing this loop.
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    Contact& c = it->second;
    if (c.a.get() == &collider || c.b.get() == &collider) {
      bool mineIsA = c.a.get() == &collider;
      // The flag taken is the partner's: a side that never got the enter gets no exit.
      partners.emplace_back(mineIsA ? c.b : c.a, mineIsA ? c.bEntered : c.aEntered);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  Ref<Collider2D> self(&collider);
  for (auto& [partner, entered] : partners)
    if (entered && partner && self) Send(partner.get(), kExitMessage, self.get());
}

void Physics2DWorld::Send(Collider2D* to, const char* message, Collider2D* other) {
  // Nobody can receive a name that no type has; skip it quietly.
  if (!Messages::IsKnownMethod(message)) return;
  GameObject* go = to->gameObject();
  if (!go) return;
  go->SendMessage(message, Argument(Ref<Object>(static_cast<Object*>(other))), SendMessageOptions::DontRequireReceiver);
}

std::vector<Collider2D*> Physics2DWorld::OverlapPoint(Vector2 point) const {
  std::vector<Collider2D*> out;
  for (const auto& r : colliders_)
    if (Collider2D* c = r.get(); Live(c) && c->OverlapPoint(point)) out.push_back(c);
  return out;
}

void Physics2DWorld::Simulate() {
  std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });

  struct Entry {
    Collider2D* collider;
    WorldShape2D shape;
  };
  // Shapes are computed once per collider here, not again for each pair it is tested in.
  std::vector<Entry> live;
  live.reserve(colliders_.size());
  for (const auto& r : colliders_)
    if (Collider2D* c = r.get(); Live(c)) live.push_back({c, c->WorldShape()});

  std::map<Key, std::pair<Collider2D*, Collider2D*>> now;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      Collider2D* a = live[i].collider;
      Collider2D* b = live[j].collider;
      if (a->gameObject() == b->gameObject() || (!a->isTrigger && !b->isTrigger)) continue;
      if (!live[i].shape.Overlaps(live[j].shape)) continue;
      // Ordering by id gives a pair the same key whatever the list order: ids 7 and 3 become
      // Key{3, 7}. Without it a contact could look ended and new at once.
      if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
      now.emplace(Key{a->GetInstanceID(), b->GetInstanceID()}, std::make_pair(a, b));
    }

  // Work out every change first, then send: receivers may enable, disable or
  // destroy colliders, and each message is checked against the state it finds.
  std::vector<Contact> exits;
  // A contact also ends here when one of its colliders is no longer live, since such a collider
  // never reaches now.
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (now.count(it->first)) {
      ++it;
      continue;
    }
    exits.push_back(it->second);
    it = contacts_.erase(it);
  }
  std::vector<std::pair<Key, Contact>> enters;
  for (auto& [key, pair] : now)
    if (!contacts_.count(key))
      enters.push_back({key, Contact{Ref<Collider2D>(pair.first), Ref<Collider2D>(pair.second)}});

  for (Contact& c : exits) {
    Ref<Collider2D> a = c.a, b = c.b;
    if (c.aEntered && a && b) Send(a.get(), kExitMessage, b.get());
    if (c.bEntered && a && b) Send(b.get(), kExitMessage, a.get());
  }
  for (auto& [key, contact] : enters) {
    if (!Live(contact.a.get()) || !Live(contact.b.get())) continue;
    // The contact is stored, and aEntered set, before a is told. If that receiver disables b,
    // Remove finds the contact and sends a its exit; b, not yet told of the enter, hears nothing.
    auto [it, inserted] = contacts_.emplace(key, contact);
    if (!inserted) continue;
    it->second.aEntered = true;
    Ref<Collider2D> a = contact.a, b = contact.b;
    Send(a.get(), kEnterMessage, b.get());
    // The first receiver may have ended the contact already.
    auto again = contacts_.find(key);
    if (again == contacts_.end() || !Live(a.get()) || !Live(b.get())) continue;
    again->second.bEntered = true;
    Send(b.get(), kEnterMessage, a.get());
  }
}

}  // namespace Platform
