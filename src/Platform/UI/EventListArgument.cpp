#include "Platform/UI/EventListArgument.h"

#include <variant>

#include "Platform/Core/Log.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

void InvokeWithArgument(const EventList& list, const Argument& value) {
  // Copies: an entry may change the list it belongs to.
  std::vector<EventListEntry> entries = list.entries;
  for (const auto& e : entries) {
    Object* target = e.target.get();
    if (!target) {
      Log::Error("Callback {0}: its target is missing or has been destroyed", e.method);
      continue;
    }
    const MethodInfo* m = target->GetType().FindMethod(e.method);
    if (!m) {
      Log::Error("Callback {0}: {1} ({2}) has no such method", e.method, target->name(), target->GetType().Name());
      continue;
    }
    m->invoke(*target, std::holds_alternative<std::monostate>(e.argument) ? value : e.argument);
  }
  // The code listeners take no argument; run them through a list without
  // the entries.
  EventList listeners = list;
  listeners.entries.clear();
  listeners.Invoke();
}

}  // namespace Platform
