#pragma once
// A scene-authored callback list (a button's onClick and the like): entries
// of (target object or component, method name, optional argument), plus
// listeners added by code at run time.
//
// JSON: [ { "target": "../Panel:Door", "method": "Open", "arg": 2 } ]
// "arg" may be a boolean, number or string; { "ref": "path" } passes an
// object.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Ref.h"
#include "Platform/Reflection/Argument.h"
#include "Platform/Reflection/FieldCodec.h"

namespace Platform {

struct EventListEntry {
  Ref<Object> target;
  std::string method;
  Argument argument;
};

class EventList {
 public:
  std::vector<EventListEntry> entries;

  EventToken AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
  void RemoveListener(EventToken token) { listeners_.Remove(token); }
  // The listener stays until the subscription is reset or destroyed.
  Subscription Subscribe(std::function<void()> listener) { return listeners_.Subscribe(std::move(listener)); }
  void RemoveAllListeners() { listeners_.Clear(); }
  // Scene entries first, then code listeners. A target that has gone or
  // lacks the method is reported and skipped.
  void Invoke() const { Invoke(Argument{}); }
  // Entries authored without an argument get `value` (a slider's value, an
  // input field's text); entries with one keep theirs.
  void Invoke(const Argument& value) const;
  size_t ListenerCount() const { return listeners_.Count(); }

 private:
  mutable Event<> listeners_;
};

template <>
struct FieldCodec<EventList> {
  static bool Read(const Json& j, EventList& out, ReadContext& ctx);
  static Json Write(const EventList& v, WriteContext& ctx);
  static void Copy(const EventList& s, EventList& d, CopyContext& ctx);
};

}  // namespace Platform
