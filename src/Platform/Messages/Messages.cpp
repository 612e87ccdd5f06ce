/*
 * Delivers calls by method name to the components of an object, its ancestors or its subtree.
 * Send, SendUpwards and Broadcast first check that some registered type has the name, then deliver
 * if the target is active, and finally report a missing receiver when the options ask for it. Call
 * skips all of that and invokes one object directly. Since an invoked method can change the
 * hierarchy, the loops re-read sizes and hold Refs across calls.
 */
#include "Platform/Messages/Messages.h"

#include <set>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

namespace {
bool Deliver(GameObject& go, std::string_view method, const Argument& arg) {
  bool received = false;
  // Indexing with a fresh size on each pass survives a method that adds components, which could
  // invalidate iterators; components appended during delivery are reached too.
  for (size_t i = 0; i < go.Components().size(); ++i) {
    Component* c = go.Components()[i].get();
    if (c->IsDestroying()) continue;
    if (const MethodInfo* m = c->GetType().FindMethod(method)) {
      m->invoke(*c, arg);
      received = true;
    }
  }
  return received;
}

// An inactive object cuts off its whole branch. The received flag is shared by the recursion and
// is only ever raised, so one receiver anywhere is enough.
void BroadcastTo(GameObject& go, std::string_view method, const Argument& arg, bool& received) {
  if (!go.activeInHierarchy()) return;
  Ref<GameObject> alive(&go);
  if (Deliver(go, method, arg)) received = true;
  // The Ref is tested before go is touched again, since a handler here or in a child may have
  // destroyed it.
  for (size_t i = 0; alive && i < go.childCount(); ++i) BroadcastTo(*go.Children()[i], method, arg, received);
}

// An unknown name is logged whatever the options say, and callers return at once, so Report does
// not add a second error.
bool CheckName(std::string_view method, const GameObject& target) {
  if (Messages::IsKnownMethod(method)) return true;
  Log::Error("SendMessage {0} to {1}: no type has a method of that name", method, target.Path());
  return false;
}

void Report(bool received, std::string_view method, const GameObject& target, SendMessageOptions options) {
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage {0} has no receiver on {1}", method, target.Path());
}
}  // namespace

bool Messages::Send(GameObject& target, std::string_view method, const Argument& arg, SendMessageOptions options) {
  if (!CheckName(method, target)) return false;
  bool received = target.activeInHierarchy() && Deliver(target, method, arg);
  Report(received, method, target, options);
  return received;
}

bool Messages::SendUpwards(GameObject& target, std::string_view method, const Argument& arg,
                           SendMessageOptions options) {
  if (!CheckName(method, target)) return false;
  bool received = false;
  if (target.activeInHierarchy()) {
    Ref<GameObject> next(&target);
    while (GameObject* go = next.get()) {
      GameObject* parent = go->parent();
      // The parent is fixed before delivery, so a handler that reparents or destroys go does not
      // alter the next step. If the parent itself is destroyed, the Ref yields null and the climb
      // ends.
      next = Ref<GameObject>(parent);
      if (Deliver(*go, method, arg)) received = true;
    }
  }
  Report(received, method, target, options);
  return received;
}

bool Messages::Broadcast(GameObject& target, std::string_view method, const Argument& arg, SendMessageOptions options) {
  if (!CheckName(method, target)) return false;
  bool received = false;
  BroadcastTo(target, method, arg, received);
  Report(received, method, target, options);
  return received;
}

// Works on inactive objects as well, and a missing method gives false without a log entry.
bool Messages::Call(Object& target, std::string_view method, const Argument& arg) {
  const MethodInfo* m = target.GetType().FindMethod(method);
  if (!m) return false;
  m->invoke(target, arg);
  return true;
}

bool Messages::IsKnownMethod(std::string_view method) {
  // Types register at start-up, so the set is built once on first use.
  static const std::set<std::string, std::less<>> names = [] {
    std::set<std::string, std::less<>> all;
    for (const TypeInfo* t : TypeRegistry::All())
      for (const MethodInfo& m : t->OwnMethods()) all.insert(m.name);
    return all;
  }();
  return names.count(method) > 0;
}

}  // namespace Platform
