/*
 * Runs, reads, writes and copies callback lists authored in data. Invoke looks up each entry's
 * method by name on the target's type at call time, so a bad name shows up when the event fires,
 * not when it loads. Reading stores entries at once but leaves their object references to be
 * filled in later through the ReadContext. Listeners added by code live in a separate event that
 * the codec does not touch.
 */
#include "Platform/Messages/EventList.h"

#include "Platform/Core/Log.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

void EventList::Invoke(const Argument& value) const {
  // Copy: an entry may change the list it belongs to.
  std::vector<EventListEntry> copy = entries;
  for (const auto& e : copy) {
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
    // An entry with no argument of its own holds monostate and receives the caller's value. With
    // "arg": 2 the method gets 2 even when a slider passes 0.5.
    m->invoke(*target, std::holds_alternative<std::monostate>(e.argument) ? value : e.argument);
  }
  listeners_.Invoke();
}

// A value that is not an array leaves the old entries in place. After that, a bad item or key
// makes the result false but reading goes on, so one pass reports all the errors it meets and the
// good entries are kept.
bool FieldCodec<EventList>::Read(const Json& j, EventList& out, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list of callbacks, got " + JsonKindName(j));
    return false;
  }
  out.entries.clear();
  out.entries.reserve(j.size());  // the slots below must not move
  bool ok = true;
  for (const auto& item : j) {
    if (!item.is_object() || !item.contains("method") || !item["method"].is_string()) {
      ctx.Error("a callback needs \"target\" and \"method\"");
      ok = false;
      continue;
    }
    out.entries.emplace_back();
    EventListEntry& e = out.entries.back();
    e.method = item["method"].get<std::string>();
    for (auto it = item.begin(); it != item.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      if (key == "method") continue;
      if (key == "target") {
        if (!v.is_string()) {
          ctx.Error("callback target must be an object path");
          ok = false;
          continue;
        }
        // The deferred callback writes through this raw pointer, so the list must neither move nor
        // change its entries until references are resolved. Each item adds at most one entry, so
        // the reserve above is enough to prevent reallocation.
        Ref<Object>* slot = &e.target;
        ctx.DeferReference(v.get<std::string>(), Object::StaticType(), [slot](Object* o) { *slot = Ref<Object>(o); });
      } else if (key == "arg") {
        if (v.is_boolean())
          e.argument = v.get<bool>();
        else if (v.is_number_integer())
          e.argument = v.get<int>();
        else if (v.is_number())
          e.argument = v.get<float>();
        else if (v.is_string())
          e.argument = v.get<std::string>();
        else if (v.is_object() && v.contains("ref") && v["ref"].is_string()) {
          // Setting an empty Ref now marks the argument as authored, so an unresolved reference
          // does not turn into the caller's value in Invoke.
          e.argument = Ref<Object>();
          Argument* slot = &e.argument;
          ctx.DeferReference(v["ref"].get<std::string>(), Object::StaticType(),
                             [slot](Object* o) { *slot = Ref<Object>(o); });
        } else {
          ctx.Error("callback arg must be a boolean, number, string or {\"ref\": path}");
          ok = false;
        }
      } else {
        ctx.Error("unknown callback key \"" + key + "\"");
        ok = false;
      }
    }
  }
  return ok;
}

Json FieldCodec<EventList>::Write(const EventList& v, WriteContext& ctx) {
  Json a = Json::array();
  for (const auto& e : v.entries) {
    Json o = Json::object();
    o["target"] = ctx.ReferenceTo(e.target.get());
    o["method"] = e.method;
    struct Visitor {
      WriteContext& ctx;
      Json operator()(std::monostate) const { return nullptr; }
      Json operator()(bool b) const { return b; }
      Json operator()(int i) const { return i; }
      Json operator()(float f) const { return f; }
      Json operator()(const std::string& s) const { return s; }
      Json operator()(const Ref<Object>& r) const { return Json{{"ref", ctx.ReferenceTo(r.get())}}; }
    };
    Json arg = std::visit(Visitor{ctx}, e.argument);
    // Monostate was visited as null; leaving the key out makes the entry read back as having no
    // argument.
    if (!arg.is_null()) o["arg"] = arg;
    a.push_back(o);
  }
  return a;
}

// Both the target and an object argument go through Remap, so a cloned button calls into its own
// clone while targets outside the copied subtree stay shared.
void FieldCodec<EventList>::Copy(const EventList& s, EventList& d, CopyContext& ctx) {
  d.entries.clear();
  for (const auto& e : s.entries) {
    EventListEntry copy{Ref<Object>(ctx.Remap(e.target.get())), e.method, e.argument};
    if (auto* r = std::get_if<Ref<Object>>(&e.argument)) copy.argument = Ref<Object>(ctx.Remap(r->get()));
    d.entries.push_back(std::move(copy));
  }
}

}  // namespace Platform
